// The attributes of one layout element, with readers for the value forms that layouts use.
#pragma once

#include "engine/io/SaxParser.h"

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// One word that an attribute may hold, and what it stands for.
template <class T>
struct AttributeChoice {
    std::string_view word;
    T value;
};

/// A getter answers nothing for an absent attribute, so `getInt(name).value_or(m_count)` keeps a default.
class Attributes {
public:
    using Entry = std::pair<std::string, std::string>;

    Attributes() = default;
    Attributes(std::initializer_list<Entry> entries);

    /// A name that is already present keeps its value.
    void add(std::string_view name, std::string_view value);
    void addMissing(engine::XmlAttributes attributes);
    void addMissing(const Attributes& other);

    const std::string* find(std::string_view name) const;
    std::optional<int> getInt(std::string_view name) const;
    std::optional<float> getFloat(std::string_view name) const;
    /// Design pixels, converted to points.
    std::optional<float> getScaledInt(std::string_view name) const;
    std::optional<float> getScaledFloat(std::string_view name) const;
    /// Comma-separated integers; empty for an absent attribute.
    std::vector<int> getInts(std::string_view name) const;
    /// "true" is the only true value.
    std::optional<bool> getFlag(std::string_view name) const;

    /// Also answers nothing for a word that is not among the choices.
    template <class T, std::size_t N>
    std::optional<T> getChoice(std::string_view name, const AttributeChoice<T> (&choices)[N]) const {
        if (const std::string* word = find(name)) {
            for (const AttributeChoice<T>& choice : choices) {
                if (choice.word == *word)
                    return choice.value;
            }
        }
        return std::nullopt;
    }

private:
    // An element has a handful of attributes, for which a linear search beats a map.
    std::vector<Entry> m_entries;
};
