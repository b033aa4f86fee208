// Makes drawables and colour selectors from the short descriptions that layouts use (see docs/layouts.md).
// What it makes belongs to the given context, except cached selectors, which live until exit.
#pragma once

#include "app/ui/drawable/DrawableState.h"
#include "engine/core/Color.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>

class Drawable;
class GameContext;
template <class T>
class DrawableSelector;

class DrawableFactory {
public:
    using Color3BSelector = DrawableSelector<engine::Color3B>;
    using Color4BSelector = DrawableSelector<engine::Color4B>;

    DrawableFactory() = delete;

    /// "kind:arguments". Null for an unknown kind or the wrong number of arguments.
    static Drawable* parseFromString(GameContext* context, std::string_view text);
    /// Two to four pictures, for the states in their order.
    static Drawable* createImageList(GameContext* context, std::initializer_list<std::string_view> paths);
    static Drawable* createColorLayer(GameContext* context, engine::Color4B color);
    static Drawable* createColorLayer(GameContext* context, const PerState<engine::Color4B>& colors);

    /// "AARRGGBB"
    static std::uint32_t parseColorARGB(std::string_view text);
    static engine::Color4B parsePlainColor4B(std::string_view text);
    /// "color:RRGGBB", or "color:" and four comma-separated colours; null for anything else.
    static Color3BSelector* parseColor3B(GameContext* context, std::string_view text);
    /// "AARRGGBB", or four of them; null for any other count.
    static Color4BSelector* parseColor4B(GameContext* context, std::string_view text);

    static Color3BSelector* createColor3BSelector(GameContext* context, engine::Color3B color);
    static Color3BSelector* createColor3BSelector(GameContext* context, const PerState<engine::Color3B>& colors);
    static Color4BSelector* createColor4BSelector(GameContext* context, engine::Color4B color);
    static Color4BSelector* createColor4BSelector(GameContext* context, const PerState<engine::Color4B>& colors);

    /// The owner of the cached selectors.
    static GameContext* getContext();
};
