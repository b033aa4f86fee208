#include "engine/io/SaxParser.h"

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <climits>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {
namespace {

const char* asText(const xmlChar* text) {
    return text ? reinterpret_cast<const char*>(text) : "";
}

// One parse. The library runs in recovery mode so that a repeated attribute can be forgiven; any other fault ends the
// callbacks. No entity declaration is ever recorded, so only the five predefined entities resolve.
class Parse {
public:
    Parse(SaxHandler& handler, std::string_view nameInLog) : m_handler(handler), m_nameInLog(nameInLog) {}

    bool run(std::string_view document) {
        const std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> context(
            xmlCreateMemoryParserCtxt(document.data(), static_cast<int>(document.size())), xmlFreeParserCtxt);
        if (!context) {
            logError("{}: empty document", m_nameInLog);
            return false;
        }

        xmlCtxtUseOptions(context.get(), XML_PARSE_RECOVER | XML_PARSE_NONET | XML_PARSE_NOENT);
        *context->sax = callbacks();
        context->userData = this;
        xmlParseDocument(context.get());
        xmlFreeDoc(context->myDoc);
        return !m_failed;
    }

private:
    static Parse& from(void* userData) { return *static_cast<Parse*>(userData); }

    static xmlSAXHandler callbacks() {
        xmlSAXHandler sax{};
        sax.initialized = XML_SAX2_MAGIC;
        sax.startElementNs = [](void* self, const xmlChar* name, const xmlChar*, const xmlChar*, int, const xmlChar**,
                                int count, int,
                                const xmlChar** attributes) { from(self).start(name, count, attributes); };
        sax.endElementNs = [](void* self, const xmlChar* name, const xmlChar*, const xmlChar*) {
            from(self).end(name);
        };
        sax.characters = sax.cdataBlock = sax.ignorableWhitespace = [](void* self, const xmlChar* text, int size) {
            from(self).m_text.append(asText(text), static_cast<std::size_t>(size));
        };
        sax.serror = [](void* self, xmlErrorPtr error) { from(self).fault(*error); };
        return sax;
    }

    // The library gives five pointers for each attribute.
    enum AttributeField { kName = 0, kValueBegin = 3, kValueEnd = 4, kFieldCount = 5 };

    void start(const xmlChar* name, int count, const xmlChar** fields) {
        if (m_failed)
            return;
        flushText();
        m_attributes.clear();
        m_values.resize(static_cast<std::size_t>(count));
        for (std::string& value : m_values) {
            value.assign(asText(fields[kValueBegin]), asText(fields[kValueEnd]));
            if (!findAttribute(m_attributes, asText(fields[kName])))
                m_attributes.push_back({asText(fields[kName]), value});
            fields += kFieldCount;
        }
        m_handler.startElement(asText(name), m_attributes);
    }

    void end(const xmlChar* name) {
        if (m_failed)
            return;
        flushText();
        m_handler.endElement(asText(name));
    }

    void flushText() {
        if (!m_text.empty())
            m_handler.text(m_text);
        m_text.clear();
    }

    void fault(const xmlError& error) {
        if (m_failed || error.level < XML_ERR_ERROR || error.code == XML_ERR_ATTRIBUTE_REDEFINED)
            return;
        m_failed = true;
        const std::string_view message = error.message ? error.message : "broken XML";
        logError("{}:{}: {}", m_nameInLog, error.line, message.substr(0, message.find('\n')));
    }

    SaxHandler& m_handler;
    std::string_view m_nameInLog;
    std::vector<XmlAttribute> m_attributes;
    std::vector<std::string> m_values;
    std::string m_text;
    bool m_failed = false;
};

} // namespace

std::optional<std::string_view> findAttribute(XmlAttributes attributes, std::string_view name) {
    for (const XmlAttribute& attribute : attributes) {
        if (attribute.name == name)
            return attribute.value;
    }
    return std::nullopt;
}

bool parseXml(std::string_view document, SaxHandler& handler, std::string_view nameInLog) {
    static std::once_flag initialised;
    std::call_once(initialised, xmlInitParser);
    return Parse(handler, nameInLog).run(document.substr(0, INT_MAX));
}

bool parseXmlFile(std::string_view name, SaxHandler& handler) {
    const auto document = FileSystem::instance().read(name);
    return document && parseXml(*document, handler, name);
}

} // namespace engine
