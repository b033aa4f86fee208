/*
 * Holds one replaceable picture node and passes colour, opacity, blending and state effects on to
 * it. Colour and opacity are also kept here, so they can be set before there is a picture and
 * carry over to the next one; setPicture() applies them again along with the size and state.
 */
#include "app/ui/drawable/DrawableBaseImage.h"

#include "app/ui/drawable/DrawableHelper.h"

#include <utility>

void DrawableBaseImage::setColor(engine::Color3B color) {
    m_color = color;
    if (engine::Colorable* picture = getRGBAProtocol())
        picture->setColor(color);
}

void DrawableBaseImage::setOpacity(std::uint8_t opacity) {
    m_opacity = opacity;
    if (engine::Colorable* picture = getRGBAProtocol())
        picture->setOpacity(opacity);
}

void DrawableBaseImage::setBlendFunc(engine::BlendFunc blend) {
    // The blending is not stored, so it reaches only the current picture and has to be set again
    // after a change of picture.
    if (engine::Blendable* picture = getBlendProtocol())
        picture->setBlendFunc(blend);
}

void DrawableBaseImage::setStateEffect(DrawableState state, Effect effect) {
    // Only recorded here. It shows at the next setState(), even one with the same state.
    m_stateEffects[state] = effect;
}

engine::Colorable* DrawableBaseImage::getRGBAProtocol() const {
    return dynamic_cast<engine::Colorable*>(getNode());
}

engine::Blendable* DrawableBaseImage::getBlendProtocol() const {
    return dynamic_cast<engine::Blendable*>(getNode());
}

void DrawableBaseImage::useShaderProgram(engine::ShaderProgram* program) {
    if (m_picture && program)
        m_picture->setProgram(program);
}

void DrawableBaseImage::onStateChanged(DrawableState state) {
    // None leaves the effect of the previous state in place.
    if (m_picture && m_stateEffects[state] != Effect::None)
        DrawableHelper::setSelector(*this, m_stateEffects[state]);
}

void DrawableBaseImage::setPicture(engine::RefPtr<engine::Node> picture) {
    if (m_picture) {
        // Has to come while the old node is still the current picture, since the helper gets at it
        // through this drawable.
        DrawableHelper::setSelector(*this, Effect::Normal);
        m_picture->removeFromParent();
    }
    m_picture = std::move(picture);
    if (!m_picture)
        return;

    // Read before the state's effect is applied below, so that it is the picture's own program.
    m_defaultProgram = m_picture->getProgram();
    m_picture->setAnchorPoint(engine::kAnchorBottomLeft);
    getRootNode()->addChild(m_picture);
    setColor(m_color);
    if (m_opacity != engine::kOpaque)
        setOpacity(m_opacity);
    if (!getDesireSize().isEmpty())
        onSizeChanged(getDesireSize());
    onStateChanged(getState());
}

void DrawableBaseImage::resetLook() {
    // The default effects have to be back before setState(), which picks the effect from this
    // table.
    m_stateEffects = kDefaultEffects;
    setState(DrawableState::Normal);
    setColor(engine::kWhite);
    setOpacity(engine::kOpaque);
    setBlendFunc(engine::kBlendNormal);
    setVisible(true);
    getRootNode()->setPosition({});
}
