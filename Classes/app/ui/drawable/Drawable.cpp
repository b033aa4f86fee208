/*
 * Stores the size and state a view sets before calling the matching hook, so that an override can
 * already read the new value back.
 */
#include "app/ui/drawable/Drawable.h"

#include "app/GameContext.h"

Drawable::Drawable(GameContext* context) : m_context(context), m_rootNode(engine::makeRef<engine::Node>()) {
    context->addObject(this);
}

void Drawable::setDesireSize(float width, float height) {
    m_desireSize = {width, height};
    onSizeChanged(m_desireSize);
}

void Drawable::setState(DrawableState state) {
    m_state = state;
    onStateChanged(state);
}
