// Streams a UTF-8 XML document to a handler. Parses may nest, and run on any thread.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace engine {

struct XmlAttribute {
    std::string_view name;
    std::string_view value;
};

// An element's attributes in document order, valid during the callback only. Names and values are followed by a NUL.
// Of a repeated attribute only the first is listed.
using XmlAttributes = std::span<const XmlAttribute>;

std::optional<std::string_view> findAttribute(XmlAttributes attributes, std::string_view name);

class SaxHandler {
public:
    virtual ~SaxHandler() = default;

    virtual void startElement(std::string_view name, XmlAttributes attributes) = 0;
    virtual void endElement(std::string_view /*name*/) {}
    // The whole run of text between two tags, blank runs included.
    virtual void text(std::string_view /*text*/) {}
};

// Both return false for a broken document, after logging why; the handler has then seen what came before the fault.
// No external entity is ever loaded.
bool parseXml(std::string_view document, SaxHandler& handler, std::string_view nameInLog = "XML");
// Finds `name` on the search paths. A missing file gives false with no callback and no log entry.
bool parseXmlFile(std::string_view name, SaxHandler& handler);

} // namespace engine
