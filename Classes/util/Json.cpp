/*
 * Wraps cJSON: the document owns the tree, and values are pointers into it that must not outlive
 * it.
 */
#include "util/Json.h"

#include <cJSON.h>

JsonValue JsonValue::operator[](const char* key) const {
    return JsonValue(cJSON_GetObjectItem(m_node, key));
}

std::optional<std::string> JsonValue::text() const {
    // The cJSON type tests answer false for null, so an absent value needs no test of its own.
    if (!cJSON_IsString(m_node))
        return std::nullopt;
    return m_node->valuestring;
}

std::optional<int> JsonValue::number() const {
    if (!cJSON_IsNumber(m_node))
        return std::nullopt;
    // The fraction is dropped: 2.9 gives 2.
    return m_node->valueint;
}

std::optional<std::vector<JsonValue>> JsonValue::elements() const {
    if (!cJSON_IsArray(m_node))
        return std::nullopt;
    std::vector<JsonValue> elements;
    for (const cJSON* element = m_node->child; element; element = element->next)
        elements.emplace_back(element);
    return elements;
}

// The length is passed because a string_view need not end in a zero.
JsonDocument::JsonDocument(std::string_view text)
    : m_root(cJSON_ParseWithLength(text.data(), text.size()), cJSON_Delete) {}
