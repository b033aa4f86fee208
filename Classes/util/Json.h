// Reads JSON that comes from outside. Asking for what is not there gives an absent value, so lookups can be chained.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct cJSON;

// Borrows from its document.
class JsonValue {
public:
    explicit JsonValue(const cJSON* node) : m_node(node) {}

    explicit operator bool() const { return m_node != nullptr; }
    JsonValue operator[](const char* key) const;

    // Each gives nothing for a value of another type.
    std::optional<std::string> text() const;
    std::optional<int> number() const;
    std::optional<std::vector<JsonValue>> elements() const;

private:
    const cJSON* m_node;
};

class JsonDocument {
public:
    explicit JsonDocument(std::string_view text);

    // Absent when the text did not parse.
    JsonValue root() const { return JsonValue(m_root.get()); }

private:
    std::unique_ptr<cJSON, void (*)(cJSON*)> m_root;
};
