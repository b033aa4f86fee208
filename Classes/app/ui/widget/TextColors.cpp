/*
 * Fills a table of one colour per drawable state, from a parsed attribute or from a selector, over
 * the white that the delegated constructor has already put there.
 */
#include "app/ui/widget/TextColors.h"

#include "app/ui/base/Attributes.h"
#include "app/ui/base/XmlParams.h"
#include "app/ui/drawable/DrawableFactory.h"
#include "app/ui/drawable/DrawableSelector.h"

TextColors::TextColors(GameContext* context, const Attributes& attrs) : TextColors() {
    if (const std::string* description = attrs.find(XmlParams::kColor))
        assign(DrawableFactory::parseColor3B(context, *description));
}

void TextColors::assign(const DrawableSelector<engine::Color3B>* selector) {
    if (!selector)
        return;
    // A state for which the selector holds no colour keeps the one it has.
    for (const DrawableState state : kDrawableStates)
        m_colors[state] = selector->get(state).value_or(m_colors[state]);
}
