/*
 * Reads, builds, changes and saves XML trees through libxml2. XmlDocument owns the tree and frees
 * it, while an XmlElement only points at a node inside, so it must not be used after its document
 * is gone. Texts that the library allocates pass through take, which copies and frees them.
 */
#include "util/XmlDocument.h"

#include "engine/io/FileSystem.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

namespace {

const xmlChar* toXml(const char* text) {
    return reinterpret_cast<const xmlChar*>(text);
}

// Takes over a text that the library allocated.
std::string take(xmlChar* text) {
    // The library gives null for an absent attribute, which becomes an empty text here.
    std::string copy = text ? reinterpret_cast<const char*>(text) : "";
    xmlFree(text);
    return copy;
}

} // namespace

std::string_view XmlElement::name() const {
    return reinterpret_cast<const char*>(m_node->name);
}

std::vector<XmlElement> XmlElement::children() const {
    std::vector<XmlElement> children;
    // Steps over text and comment nodes. The list is a snapshot, so a child added later isn't in
    // it.
    for (xmlNode* child = xmlFirstElementChild(m_node); child; child = xmlNextElementSibling(child))
        children.emplace_back(*child);
    return children;
}

XmlElement XmlElement::addChild(const char* name) {
    return XmlElement(*xmlNewChild(m_node, nullptr, toXml(name), nullptr));
}

std::string XmlElement::attribute(const char* name) const {
    return take(xmlGetProp(m_node, toXml(name)));
}

void XmlElement::setAttribute(const char* name, const std::string& value) {
    xmlSetProp(m_node, toXml(name), toXml(value.c_str()));
}

std::string XmlElement::text() const {
    return take(xmlNodeGetContent(m_node));
}

void XmlElement::setText(const std::string& text) {
    // Clears the old content first, because the next call appends. That call takes raw text, while
    // this one would read an "&" in its argument as the start of an entity.
    xmlNodeSetContent(m_node, nullptr);
    xmlNodeAddContent(m_node, toXml(text.c_str()));
}

XmlDocument::XmlDocument(xmlDoc* document) : m_document(document, xmlFreeDoc) {}

XmlDocument::XmlDocument(const char* rootName) : XmlDocument(xmlNewDoc(toXml("1.0"))) {
    xmlDocSetRootElement(m_document.get(), xmlNewNode(nullptr, toXml(rootName)));
}

std::optional<XmlDocument> XmlDocument::parse(std::string_view text) {
    constexpr int kOptions = XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    XmlDocument document(xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, "UTF-8", kOptions));
    // A failed read leaves a null document, for which the root is null too, so the first test must
    // come before the document type is looked at.
    if (!xmlDocGetRootElement(document.m_document.get()) || document.m_document->intSubset)
        return std::nullopt;
    return document;
}

XmlElement XmlDocument::root() const {
    return XmlElement(*xmlDocGetRootElement(m_document.get()));
}

bool XmlDocument::save(const std::string& path) const {
    xmlChar* text = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(m_document.get(), &text, &size, "UTF-8", 1);
    // A failed dump leaves the text null, and the file is then not touched.
    return text && engine::replaceFile(path, take(text));
}
