/*
 * Builds JSON as text from the inside out: cJSON quotes and escapes the strings, and objects and
 * arrays join the finished text of their members without parsing it again.
 */
#include "devserver/core/JsonText.h"

#include <cjson/cJSON.h>
#include <fmt/format.h>

#include <memory>

namespace devserver {

JsonText::JsonText(const char* text) {
    const std::unique_ptr<cJSON, decltype(&cJSON_Delete)> node(cJSON_CreateString(text), cJSON_Delete);
    const std::unique_ptr<char, decltype(&cJSON_free)> quoted(cJSON_PrintUnformatted(node.get()), cJSON_free);
    // A null text or a failed allocation gives a null node, which prints as a null pointer, so
    // either ends as the JSON value null.
    m_json = quoted ? quoted.get() : "null";
}

JsonText JsonText::object(const Members& members) {
    std::vector<std::string> items;
    for (const auto& [key, value] : members) {
        // Members keep the order given, and a key given twice is written twice.
        items.push_back(JsonText(key).str() + ": " + value.str());
    }
    return enclose('{', items, '}');
}

JsonText JsonText::array(const std::vector<JsonText>& elements) {
    std::vector<std::string> items;
    items.reserve(elements.size());
    for (const JsonText& element : elements) {
        items.push_back(element.str());
    }
    return enclose('[', items, ']');
}

JsonText JsonText::enclose(char open, const std::vector<std::string>& items, char close) {
    JsonText text;
    text.m_json = fmt::format("{}{}{}", open, fmt::join(items, ", "), close);
    return text;
}

} // namespace devserver
