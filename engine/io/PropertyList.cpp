#include "engine/io/PropertyList.h"

#include "engine/core/Log.h"
#include "engine/io/SaxParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// The tree is destroyed recursively.
constexpr std::size_t kMaxDepth = 32;

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

bool parseNumber(std::string_view text, float& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

class TreeBuilder : public SaxHandler {
public:
    void startElement(std::string_view name, XmlAttributes) override {
        m_open.push_back({.key = name == "key" ? std::string() : std::exchange(m_nextKey, {})});
        m_tooDeep |= m_open.size() > kMaxDepth;
    }

    void text(std::string_view text) override {
        if (!m_open.empty())
            m_open.back().text = trimmed(text);
    }

    void endElement(std::string_view name) override {
        PropertyList element = std::move(m_open.back());
        m_open.pop_back();
        if (name == "true" || name == "false")
            element.text = name;

        if (m_tooDeep)
            m_root.reset();
        else if (name == "key")
            m_nextKey = std::move(element.text);
        else if (name == "dict" && m_open.size() == 1)
            m_root = std::move(element);
        else if (!m_open.empty())
            m_open.back().entries.push_back(std::move(element));
    }

    std::optional<PropertyList> takeRoot() { return std::move(m_root); }

private:
    std::vector<PropertyList> m_open;
    std::string m_nextKey;
    std::optional<PropertyList> m_root;
    bool m_tooDeep = false;
};

} // namespace

std::optional<PropertyList> PropertyList::load(std::string_view name) {
    TreeBuilder builder;
    if (!parseXmlFile(name, builder))
        return std::nullopt;
    auto root = builder.takeRoot();
    if (!root)
        logError("{} is not a property list", name);
    return root;
}

const PropertyList* PropertyList::find(std::string_view wantedKey) const {
    const auto found = std::ranges::find(entries, wantedKey, &PropertyList::key);
    return found == entries.end() ? nullptr : &*found;
}

bool PropertyList::isTrue(std::string_view wantedKey) const {
    const PropertyList* entry = find(wantedKey);
    return entry && entry->text == "true";
}

bool PropertyList::readNumbers(std::string_view wantedKey, std::span<float> values) const {
    const PropertyList* entry = find(wantedKey);
    if (!entry)
        return true;
    std::string_view rest = entry->text;
    for (float& value : values) {
        const std::size_t length = &value == &values.back() ? rest.size() : rest.find(',');
        if (length == std::string_view::npos || !parseNumber(trimmed(rest.substr(0, length)), value))
            return false;
        rest.remove_prefix(std::min(length + 1, rest.size()));
    }
    return true;
}

} // namespace engine
