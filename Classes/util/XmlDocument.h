// A small XML file that the game reads, changes and writes back.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct _xmlDoc;
struct _xmlNode;

// Borrows from its document.
class XmlElement {
public:
    explicit XmlElement(_xmlNode& node) : m_node(&node) {}

    std::string_view name() const;
    std::vector<XmlElement> children() const;
    XmlElement addChild(const char* name);

    // Empty when absent.
    std::string attribute(const char* name) const;
    void setAttribute(const char* name, const std::string& value);

    std::string text() const;
    // Replaces all that the element holds.
    void setText(const std::string& text);

private:
    _xmlNode* m_node;
};

class XmlDocument {
public:
    explicit XmlDocument(const char* rootName);
    // Nothing for a broken text, or for one that declares a document type: no entity is ever expanded or loaded.
    static std::optional<XmlDocument> parse(std::string_view text);

    XmlElement root() const;
    // Indented. A failure leaves the old file.
    bool save(const std::string& path) const;

private:
    explicit XmlDocument(_xmlDoc* document);

    std::unique_ptr<_xmlDoc, void (*)(_xmlDoc*)> m_document;
};
