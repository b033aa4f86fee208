/*
 * Switches a picture from one visual effect to another. Each effect is a pair of functions in one
 * table, one to put it on and one to take it off, and setSelector() runs the old effect's clear
 * before the new effect's set. The image's m_currentEffect records which clear is due, so effects
 * must be changed through setSelector() alone.
 */
#include "app/ui/drawable/DrawableHelper.h"

#include "app/ui/utils/ShaderSprites.h"
#include "app/ui/utils/ShaderUtils.h"
#include "util/Assert.h"

#include <cmath>
#include <iterator>

namespace {

using Effect = ImageSelector::Selector;

constexpr engine::Color3B kDarkColor{150, 150, 150};
constexpr engine::Color3B kOutlineColor{255, 204, 36};
constexpr float kOutlineWidth = 2;
constexpr int kOutlineCopies = 8;
constexpr int kOutlineZ = -1;

engine::ShaderProgram* shader(std::string_view file) {
    return ShaderUtils::getInstance()->getShader(file);
}

// Spreads the copies evenly on a circle, starting straight up: copy 0 is at (0, 2), copy 1 at
// about (1.41, 1.41) and copy 2 at (2, 0).
engine::Point outlineOffset(int copy) {
    const float angle = engine::toRadians(360.0f * static_cast<float>(copy) / kOutlineCopies);
    return engine::Point(std::sin(angle), std::cos(angle)) * kOutlineWidth;
}

// Works because setDark() colours the node directly and leaves the image's own colour as it was.
void restoreColor(DrawableBaseImage& image) {
    image.setColor(image.getColor());
}

// Removes every child, so the picture's node must not carry children of any other kind.
void removeOutline(DrawableBaseImage& image) {
    image.getNode()->removeAllChildren();
}

void restoreVisible(DrawableBaseImage& image) {
    image.setVisible(true);
}

// Returns to the normal blend, whatever was in use before the effect.
void restoreBlend(DrawableBaseImage& image) {
    image.setBlendFunc(engine::kBlendNormal);
}

} // namespace

void DrawableHelper::setSelector(DrawableBaseImage& image, Effect effect) {
    GAME_ASSERT(image.supports(effect));
    if (effect == image.m_currentEffect)
        return;
    // Clearing must come first. From Light to Gray, a later clear would put the default program
    // back over the gray one.
    stepsOf(image.m_currentEffect).clear(image);
    stepsOf(effect).set(image);
    image.m_currentEffect = effect;
}

const DrawableHelper::Steps& DrawableHelper::stepsOf(Effect effect) {
    // In the order of the effects.
    static constexpr Steps kSteps[] = {
        {setNormal, setNormal},          // None
        {setNormal, setNormal},          // Normal
        {setHighlight, restoreProgram},  // Light
        {setSuperLight, restoreProgram}, // SuperLight
        {setGray, restoreProgram},       // Gray
        {setDark, restoreColor},         // Dark
        {setOutline, removeOutline},     // Outline
        {setInvisible, restoreVisible},  // Invisible
        {setAdd, restoreBlend},          // Add
        {setMultiply, restoreBlend},     // Multiply
    };
    // Checks the number of rows but not their order. The effect's value is the index, so a new
    // effect needs its row in the matching place.
    static_assert(std::size(kSteps) == static_cast<std::size_t>(Effect::Multiply) + 1);
    return kSteps[static_cast<std::size_t>(effect)];
}

// Does nothing, but gives None and Normal something to call, so setSelector() needs no null test.
void DrawableHelper::setNormal(DrawableBaseImage&) {}

void DrawableHelper::setHighlight(DrawableBaseImage& image) {
    image.useShaderProgram(shader(ShaderUtils::kBloom));
}

void DrawableHelper::setSuperLight(DrawableBaseImage& image) {
    image.useShaderProgram(shader(ShaderUtils::kHighBloom));
}

void DrawableHelper::setGray(DrawableBaseImage& image) {
    image.useShaderProgram(shader(ShaderUtils::kGray));
}

void DrawableHelper::restoreProgram(DrawableBaseImage& image) {
    image.getNode()->setProgram(image.m_defaultProgram);
}

void DrawableHelper::setDark(DrawableBaseImage& image) {
    image.getRGBAProtocol()->setColor(kDarkColor);
}

void DrawableHelper::setInvisible(DrawableBaseImage& image) {
    image.setVisible(false);
}

void DrawableHelper::setAdd(DrawableBaseImage& image) {
    image.setBlendFunc(engine::kBlendAdditive);
}

void DrawableHelper::setMultiply(DrawableBaseImage& image) {
    image.setBlendFunc(engine::kBlendMultiply);
}

// A picture that is not a Sprite gets no outline, though the effect is still recorded as current.
void DrawableHelper::setOutline(DrawableBaseImage& image) {
    auto* sprite = dynamic_cast<engine::Sprite*>(image.getNode());
    if (!sprite)
        return;
    for (int i = 0; i < kOutlineCopies; ++i) {
        // The copies take the frame, anchor and flips as they are now and are not updated by a
        // later setFlip().
        auto copy = engine::makeRef<ColorSprite>(sprite->getFrame());
        copy->setColor(kOutlineColor);
        copy->setPosition(outlineOffset(i));
        copy->setAnchorPoint(sprite->getAnchorPoint());
        copy->setFlippedX(sprite->isFlippedX());
        copy->setFlippedY(sprite->isFlippedY());
        sprite->addChild(copy, kOutlineZ);
    }
}
