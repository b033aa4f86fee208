/*
 * Keeps attributes as text in a flat list, where the first value given for a name wins, since
 * every way of adding goes through the same check. The getters look a name up and convert its text
 * on each call.
 */
#include "app/ui/base/Attributes.h"

#include "app/DisplayManager.h"
#include "util/StringUtil.h"

#include <algorithm>

namespace {

template <class T>
std::optional<float> toPoints(std::optional<T> designPixels) {
    if (!designPixels)
        return std::nullopt;
    // Whole numbers become float before scaling, so 3 at a scale of 0.5 gives 1.5 and loses
    // nothing.
    return static_cast<float>(*designPixels) * displayScale();
}

} // namespace

Attributes::Attributes(std::initializer_list<Entry> entries) {
    for (const auto& [name, value] : entries)
        add(name, value);
}

void Attributes::add(std::string_view name, std::string_view value) {
    if (!find(name))
        m_entries.emplace_back(name, value);
}

void Attributes::addMissing(engine::XmlAttributes attributes) {
    for (const auto& [name, value] : attributes)
        add(name, value);
}

void Attributes::addMissing(const Attributes& other) {
    for (const auto& [name, value] : other.m_entries)
        add(name, value);
}

const std::string* Attributes::find(std::string_view name) const {
    const auto entry = std::ranges::find(m_entries, name, &Entry::first);
    return entry == m_entries.end() ? nullptr : &entry->second;
}

std::optional<int> Attributes::getInt(std::string_view name) const {
    const std::string* value = find(name);
    return value ? std::optional(StringUtil::toInt(*value)) : std::nullopt;
}

std::optional<float> Attributes::getFloat(std::string_view name) const {
    const std::string* value = find(name);
    return value ? std::optional(StringUtil::toFloat(*value)) : std::nullopt;
}

std::optional<float> Attributes::getScaledInt(std::string_view name) const {
    return toPoints(getInt(name));
}

std::optional<float> Attributes::getScaledFloat(std::string_view name) const {
    return toPoints(getFloat(name));
}

std::optional<bool> Attributes::getFlag(std::string_view name) const {
    const std::string* value = find(name);
    // The comparison is exact: "True" and "1" answer false rather than nothing, so a caller's
    // default applies only when the attribute is absent.
    return value ? std::optional(*value == "true") : std::nullopt;
}

std::vector<int> Attributes::getInts(std::string_view name) const {
    std::vector<int> numbers;
    if (const std::string* value = find(name))
        StringUtil::splitstrToInt(*value, ',', numbers);
    return numbers;
}
