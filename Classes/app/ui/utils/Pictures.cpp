/*
 * Builds sprites, radial masks and labels at the display scale as children of a given node, and
 * stretches nodes to a size.
 */
#include "app/ui/utils/Pictures.h"

#include "app/DisplayManager.h"
#include "app/GameConfig.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "util/FileUtils.h"

namespace {
constexpr float kCounterOutline = 1.5f;
}

void stretchTo(engine::Node& node, engine::Size size) {
    const engine::Size content = node.getContentSize();
    // Content of 50 by 20 stretched to 100 by 60 gets the scales 2 and 3. Empty content keeps its
    // scale, as there is nothing to divide by.
    if (!content.isEmpty())
        node.setScale(size.width / content.width, size.height / content.height);
}

engine::RefPtr<engine::Sprite> addPicture(engine::Node& parent, std::string_view path, int z) {
    auto sprite = FileUtils::getAutoSprite(path);
    sprite->setScale(displayScale());
    parent.addChild(sprite, z);
    return sprite;
}

engine::RefPtr<engine::Sprite> addHiddenPicture(engine::Node& parent, std::string_view path, int z) {
    auto sprite = addPicture(parent, path, z);
    sprite->setVisible(false);
    return sprite;
}

engine::RefPtr<engine::ProgressTimer> addHiddenRadialMask(engine::Node& parent, std::string_view path, int z) {
    auto mask = engine::makeRef<engine::ProgressTimer>(*FileUtils::getAutoSprite(path));
    mask->setScale(displayScale());
    mask->setVisible(false);
    parent.addChild(mask, z);
    return mask;
}

engine::RefPtr<engine::Label> addHiddenCounter(engine::Node& parent, float fontSize, int z) {
    // The scale goes into the font size and the outline instead of the node: a size of 20 at a
    // display scale of 2 gives a font of 40 with an outline of 3.
    auto label = engine::makeRef<engine::Label>("", GameConfig::kDefaultFont, fontSize * displayScale());
    label->setStroke(engine::Label::Stroke{kCounterOutline * displayScale(), engine::Color4B::from(engine::kBlack)});
    label->setVisible(false);
    parent.addChild(label, z);
    return label;
}
