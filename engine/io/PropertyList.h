// An XML property list read into a tree, with checked access to its numbers.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct PropertyList {
    // The root dictionary. Nothing for a missing file, or for a broken one, which is logged.
    static std::optional<PropertyList> load(std::string_view name);

    // Null when no entry has that key.
    const PropertyList* find(std::string_view wantedKey) const;
    bool isTrue(std::string_view wantedKey) const;
    // Reads an entry of finite numbers separated by commas. False unless it has exactly as many as `values`;
    // true, with `values` left as they are, when there is no such entry.
    bool readNumbers(std::string_view wantedKey, std::span<float> values) const;

    std::string key;
    std::string text; // "true" and "false" for the two flag elements.
    std::vector<PropertyList> entries;
};

} // namespace engine
