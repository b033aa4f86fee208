/*
 * Lays copies of one picture side by side across the map and drifts them all by the same distance
 * each tick. A picture that has left the map on one side is put back at the other end of the row,
 * so a fixed number of them forms an endless band. The fading runs separately, as an action
 * started on entering the scene.
 */
#include "landbattle/weather/LandDust.h"

#include "battle/action/SubtreeActions.h"
#include "engine/action/Actions.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "logic/logicMap/LogicMap.h"
#include "util/FileUtils.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

constexpr const char* kDustPicture = "weather/dust.png";
constexpr const char* kFogPicture = "weather/fog.png";
constexpr float kBaseShareOfHeight = 0.245f;

constexpr float kFadeSeconds = 2.5f;
constexpr float kShownSeconds = 5;
constexpr float kHiddenSeconds = 3;

} // namespace

LandDust::LandDust(Direction direction, bool fog)
    : m_direction(direction), m_width(LogicMap::getSingleton()->getMapSize().width) {
    const float baseY = kBaseShareOfHeight * LogicMap::getSingleton()->getMapSize().height;
    const ScopedPixelFormat fullColour(PixelFormat::Rgba8888);
    float covered = 0;
    float pictureWidth = 0;
    // Goes on until the row is more than one picture wider than the map, so that one can wrap
    // without leaving a gap. A map of 1000 and pictures of 400 give four, 1600 in all. A picture
    // without width ends the loop after the first pass, as it would never cover anything.
    do {
        const auto picture = FileUtils::getAutoSprite(fog ? kFogPicture : kDustPicture);
        if (Texture* texture = picture->getTexture()) {
            texture->setSmooth(false);
        }
        picture->setAnchorPoint(kAnchorBottomLeft);
        picture->setPosition(covered, baseY);
        addChild(picture);
        pictureWidth = picture->getContentSize().width;
        covered += pictureWidth;
    } while (pictureWidth > 0 && covered <= m_width + pictureWidth);
}

void LandDust::onEnter() {
    Node::onEnter();
    // One cycle takes 13 seconds: 2.5 fading in, 5 shown, 2.5 fading out and 3 hidden.
    runAction(repeatForever(sequence(FadeInAction::create(kFadeSeconds, true), delay(kShownSeconds),
                                     FadeOutAction::create(kFadeSeconds, true), delay(kHiddenSeconds))));
}

// At a speed of 100, a dt of 0.058 moves the row by 5 points, not 5.8.
void LandDust::doUpdate(float dt) {
    // Whole points keep the pictures' edges together.
    const float distance = std::max(std::trunc(dt * m_speed), 1.0f);
    for (const auto& picture : getChildren()) {
        picture->setPositionX(picture->getPositionX() + (m_direction == Direction::Left ? -distance : distance));
    }
    // Only after all have moved, since recycle() places a picture against a neighbour's position
    // of this same tick.
    for (std::size_t i = 0; i < getChildren().size(); ++i) {
        recycle(i);
    }
}

// The children's order is the order in the row, taken as a ring: drifting left, the first picture
// goes behind the last; drifting right, the last goes in front of the first.
void LandDust::recycle(std::size_t index) {
    const Children& pictures = getChildren();
    Node& picture = *pictures[index];
    const Rect box = picture.getBoundingBox();
    if (m_direction == Direction::Left && box.maxX() < 0) {
        picture.setPositionX(pictures[(index + pictures.size() - 1) % pictures.size()]->getBoundingBox().maxX());
    } else if (m_direction == Direction::Right && box.x > m_width) {
        picture.setPositionX(pictures[(index + 1) % pictures.size()]->getPositionX() - box.width);
    }
}
