// A JSON value as its text, for answers: `JsonText::object({{"id", 7}, {"name", "Gem"}}).str()`.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace devserver {

// Callers get complete values only, since the default constructor, which leaves the text empty, is
// private.
class JsonText {
public:
    using Members = std::vector<std::pair<std::string, JsonText>>;

    // Not explicit, so that a member list can mix plain strings, numbers and nested values.
    JsonText(const char* text);
    // Passes through c_str(), so the text ends at its first null character.
    JsonText(const std::string& text) : JsonText(text.c_str()) {}
    JsonText(int number) : m_json(std::to_string(number)) {}

    static JsonText object(const Members& members);
    static JsonText array(const std::vector<JsonText>& elements);

    const std::string& str() const { return m_json; }

private:
    JsonText() = default;

    static JsonText enclose(char open, const std::vector<std::string>& items, char close);

    std::string m_json;
};

} // namespace devserver
