/*
 * Shows engine layers in place of pictures and resizes them to whatever the view asks for. The
 * flat layer takes its colour from a selector at each change of state, while the gradient's
 * colours are fixed when it is made and do not follow the state.
 */
#include "app/ui/drawable/DrawableColorLayer.h"

#include "app/ui/drawable/DrawableFactory.h"
#include "app/ui/drawable/DrawableSelector.h"
#include "engine/scene/ColorLayer.h"

namespace {
constexpr engine::Color4B kNoColor{0, 0, 0, engine::kTransparent};
}

DrawableColorLayer::DrawableColorLayer(GameContext* context)
    : DrawableColorLayer(context, DrawableFactory::createColor4BSelector(context, kNoColor)) {}

DrawableColorLayer::DrawableColorLayer(GameContext* context, const Color4BSelector* colors)
    : Drawable(context), m_layer(engine::makeRef<engine::ColorLayer>(kNoColor, engine::Size())) {
    getRootNode()->addChild(m_layer);
    // Comes after the layer is made, because setting the state colours it at once.
    initWithColor(colors);
}

void DrawableColorLayer::initWithColor(const Color4BSelector* colors) {
    // The selector is stored first, since setState() leads straight to onStateChanged(), which
    // reads it. It is kept as a plain pointer and has to stay valid as long as states can change.
    m_colors = colors;
    setState(DrawableState::Normal);
}

void DrawableColorLayer::onSizeChanged(engine::Size size) {
    m_layer->setContentSize(size);
}

void DrawableColorLayer::onStateChanged(DrawableState state) {
    // A state without a colour keeps the one shown before.
    if (const auto color = m_colors->get(state)) {
        m_layer->setColor(color->rgb());
        m_layer->setOpacity(color->a);
    }
}

DrawableGradientLayer::DrawableGradientLayer(GameContext* context, engine::Color4B start, engine::Color4B end,
                                             engine::Point direction)
    : Drawable(context), m_layer(engine::makeRef<engine::GradientLayer>(start, end, direction)) {
    // The gradient covers nothing until the view gives it a size.
    m_layer->setContentSize({});
    getRootNode()->addChild(m_layer);
}

void DrawableGradientLayer::setBlendFunc(engine::BlendFunc blend) {
    m_layer->setBlendFunc(blend);
}

void DrawableGradientLayer::onSizeChanged(engine::Size size) {
    m_layer->setContentSize(size);
}
