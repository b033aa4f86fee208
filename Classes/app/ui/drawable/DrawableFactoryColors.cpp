// The half of DrawableFactory that makes colours.
#include "app/ui/drawable/DrawableFactory.h"

#include "app/GameContext.h"
#include "app/ui/drawable/DrawableSelector.h"
#include "util/StringUtil.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace {

constexpr std::string_view kTextColorPrefix = "color:";
// The base given to strtoul(), which also accepts a leading "0x".
constexpr int kHexadecimal = 16;

// std::less<> lets find() compare a std::string_view with the keys directly, so a hit builds no
// std::string.
template <class Color>
using SelectorCache = std::map<std::string, DrawableSelector<Color>*, std::less<>>;

// The key is the text as written, so "ff0000" and "FF0000" get separate selectors of the same
// colour. The maps hold plain pointers, and the selectors belong to getContext().
SelectorCache<engine::Color3B> s_color3BMap;
SelectorCache<engine::Color4B> s_color4BMap;

/// The colours are those of the states in their order.
template <class Color>
DrawableSelector<Color>* makeSelector(GameContext* context, std::span<const Color> colors) {
    // Takes at most one colour for each state, because it indexes kDrawableStates without a check.
    // A single colour is entered for the first state only.
    auto* selector = new DrawableSelector<Color>(context);
    for (std::size_t i = 0; i < colors.size(); ++i)
        selector->insert(kDrawableStates[i], colors[i]);
    return selector;
}

/// Null unless the list holds one colour, or one for each state.
template <class Color>
DrawableSelector<Color>* parseSelector(GameContext* context, std::string_view list,
                                       Color (*fromNumber)(std::uint32_t)) {
    std::vector<std::string> pieces;
    StringUtil::split2(list, ",", pieces);
    if (pieces.size() != 1 && pieces.size() != kDrawableStates.size())
        return nullptr;
    std::vector<Color> colors;
    colors.reserve(pieces.size());
    for (const std::string& piece : pieces)
        colors.push_back(fromNumber(DrawableFactory::parseColorARGB(piece)));
    return makeSelector<Color>(context, colors);
}

// One text colour is written as exactly six hex digits, RRGGBB.
bool isRgb(std::string_view text) {
    constexpr std::size_t kRgbDigits = 6;
    // Checked here because strtoul() reports nothing: "red" would quietly become 0, which is
    // black. The cast is needed since isxdigit() is undefined for negative char values.
    return text.size() == kRgbDigits &&
           std::ranges::all_of(text, [](char digit) { return std::isxdigit(static_cast<unsigned char>(digit)) != 0; });
}

// A null result is stored too, so a malformed text is parsed once and then answered from the map.
template <class Color>
DrawableSelector<Color>* parseCached(SelectorCache<Color>& cache, std::string_view list,
                                     Color (*fromNumber)(std::uint32_t)) {
    auto entry = cache.find(list);
    if (entry == cache.end())
        entry = cache.emplace(list, parseSelector(DrawableFactory::getContext(), list, fromNumber)).first;
    return entry->second;
}

} // namespace

// Created on first use, and destroyed at exit together with what belongs to it.
GameContext* DrawableFactory::getContext() {
    static GameContext context;
    return &context;
}

// Copies the text because strtoul() needs a terminating zero, which a view may lack. Reading stops
// at the first character that is not a hex digit, and no digits at all give 0. Six digits leave
// the top byte, alpha, at 0.
std::uint32_t DrawableFactory::parseColorARGB(std::string_view text) {
    return static_cast<std::uint32_t>(std::strtoul(std::string(text).c_str(), nullptr, kHexadecimal));
}

engine::Color4B DrawableFactory::parsePlainColor4B(std::string_view text) {
    return engine::Color4B::fromArgb(parseColorARGB(text));
}

// A comma decides the path. "color:FF0000" is shared through the cache and leaves the given
// context unused, while a list of four makes a new selector in that context. "color:FF0000,00FF00"
// is null, as two is neither one nor four.
Color3BSelector* DrawableFactory::parseColor3B(GameContext* context, std::string_view text) {
    if (!text.starts_with(kTextColorPrefix) || text == kTextColorPrefix)
        return nullptr;
    const std::string_view list = text.substr(kTextColorPrefix.size());
    // Colours that differ by state are not shared, since a selector remembers its state.
    if (list.find(',') != std::string_view::npos)
        return parseSelector(context, list, engine::Color3B::fromRgb);
    if (!isRgb(list))
        return nullptr;
    return parseCached(s_color3BMap, list, engine::Color3B::fromRgb);
}

// The given context plays no part: callers with the same text receive the same selector, owned by
// getContext().
Color4BSelector* DrawableFactory::parseColor4B(GameContext*, std::string_view text) {
    return parseCached(s_color4BMap, text, engine::Color4B::fromArgb);
}

Color3BSelector* DrawableFactory::createColor3BSelector(GameContext* context, engine::Color3B color) {
    return makeSelector<engine::Color3B>(context, {&color, 1});
}

// Relies on `values` being in the order of kDrawableStates, because makeSelector() pairs them by
// index.
Color3BSelector* DrawableFactory::createColor3BSelector(GameContext* context, const PerState<engine::Color3B>& colors) {
    return makeSelector<engine::Color3B>(context, colors.values);
}

Color4BSelector* DrawableFactory::createColor4BSelector(GameContext* context, engine::Color4B color) {
    return makeSelector<engine::Color4B>(context, {&color, 1});
}

Color4BSelector* DrawableFactory::createColor4BSelector(GameContext* context, const PerState<engine::Color4B>& colors) {
    return makeSelector<engine::Color4B>(context, colors.values);
}
