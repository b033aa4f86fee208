#include "app/ui/drawable/DrawableHelper.h"

#include "app/ui/utils/ShaderSprites.h"
#include "app/ui/utils/ShaderUtils.h"
#include "util/Assert.h"

#include <cmath>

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

engine::Point outlineOffset(int copy) {
    const float angle = engine::toRadians(360.0f * static_cast<float>(copy) / kOutlineCopies);
    return engine::Point(std::sin(angle), std::cos(angle)) * kOutlineWidth;
}

} // namespace

void DrawableHelper::setSelector(DrawableBaseImage& image, Effect effect) {
    GAME_ASSERT(image.supports(effect));
    if (effect == image.m_currentEffect)
        return;
    clear(image, image.m_currentEffect);
    apply(image, effect);
    image.m_currentEffect = effect;
}

void DrawableHelper::apply(DrawableBaseImage& image, Effect effect) {
    switch (effect) {
    case Effect::None:
    case Effect::Normal: return;
    case Effect::Light: return image.useShaderProgram(shader(ShaderUtils::kBloom));
    case Effect::SuperLight: return image.useShaderProgram(shader(ShaderUtils::kHighBloom));
    case Effect::Gray: return image.useShaderProgram(shader(ShaderUtils::kGray));
    case Effect::Dark: return image.getRGBAProtocol()->setColor(kDarkColor);
    case Effect::Outline: return setOutline(image);
    case Effect::Invisible: return image.setVisible(false);
    case Effect::Add: return image.setBlendFunc(engine::kBlendAdditive);
    case Effect::Multiply: return image.setBlendFunc(engine::kBlendMultiply);
    }
}

void DrawableHelper::clear(DrawableBaseImage& image, Effect effect) {
    switch (effect) {
    case Effect::None:
    case Effect::Normal: return;
    case Effect::Light:
    case Effect::SuperLight:
    case Effect::Gray: return image.getNode()->setProgram(image.m_defaultProgram);
    case Effect::Dark: return image.setColor(image.getColor());
    case Effect::Outline: return image.getNode()->removeAllChildren();
    case Effect::Invisible: return image.setVisible(true);
    case Effect::Add:
    case Effect::Multiply: return image.setBlendFunc(engine::kBlendNormal);
    }
}

void DrawableHelper::setOutline(DrawableBaseImage& image) {
    auto* sprite = dynamic_cast<engine::Sprite*>(image.getNode());
    if (!sprite)
        return;
    for (int i = 0; i < kOutlineCopies; ++i) {
        auto copy = engine::makeRef<ColorSprite>(sprite->getFrame());
        copy->setColor(kOutlineColor);
        copy->setPosition(outlineOffset(i));
        copy->setAnchorPoint(sprite->getAnchorPoint());
        copy->setFlippedX(sprite->isFlippedX());
        copy->setFlippedY(sprite->isFlippedY());
        sprite->addChild(copy, kOutlineZ);
    }
}
