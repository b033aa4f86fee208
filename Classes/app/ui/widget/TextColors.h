// The colour of a text in each drawable state, white at first. It copies what a selector holds, because selectors are
// shared between views and may belong to a context that goes first.
#pragma once

#include "app/ui/drawable/DrawableState.h"
#include "engine/core/Color.h"

class Attributes;
class GameContext;
template <class T>
class DrawableSelector;

class TextColors {
public:
    TextColors() { assign(engine::kWhite); }
    // From the "color" attribute; white when that is absent or malformed.
    TextColors(GameContext* context, const Attributes& attrs);

    void assign(engine::Color3B color) { m_colors.values.fill(color); }
    // Null changes nothing.
    void assign(const DrawableSelector<engine::Color3B>* selector);

    engine::Color3B operator[](DrawableState state) const { return m_colors[state]; }

private:
    PerState<engine::Color3B> m_colors;
};
