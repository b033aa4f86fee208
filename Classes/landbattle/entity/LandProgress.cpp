/*
 * Draws a frame with a bar in it whose width follows a percentage, and remembers the last one
 * shown to tell a fall from a rise.
 */
#include "landbattle/entity/LandProgress.h"

#include "app/ui/drawable/NinePatchParams.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"
#include "util/FileUtils.h"

#include <algorithm>

namespace {

constexpr const char* kFramePicture = "qmgui/9patch/monster_blood_bg.png";
constexpr const char* kRedPicture = "qmgui/9patch/monster_blood.png";
constexpr const char* kGreenPicture = "qmgui/9patch/progress_green.png";

constexpr engine::Point kRim{4, 3};
constexpr float kBarHeight = 7;
constexpr float kNarrowestBar = 9; // Below this the picture's ends would overlap.
constexpr float kFull = 100;

engine::RefPtr<engine::NineSlice> makePart(const char* picture, const engine::Rect& place) {
    auto part =
        FileUtils::getAutoNinePatchSprite(picture, {}, NinePatchParams::getInstance()->getParamsByPath(picture));
    // Anchored at the left, so the bar shrinks towards its left end.
    part->setAnchorPoint(engine::kAnchorBottomLeft);
    part->setPosition(place.origin());
    part->setContentSize(place.size());
    return part;
}

} // namespace

engine::RefPtr<LandProgress> LandProgress::create(float width, bool green) {
    return engine::makeRef<LandProgress>(width, green);
}

LandProgress::LandProgress(float width, bool green)
    : m_barWidth(width), m_bar(makePart(green ? kGreenPicture : kRedPicture, {-width / 2, kRim.y, width, kBarHeight})) {
    setGravity(false);
    setAutoReorder(false);
    // For a width of 60 the frame is 68 by 13 and starts at x -34, with the bar inside it from
    // -30.
    addChild(makePart(kFramePicture, {-width / 2 - kRim.x, 0, width + 2 * kRim.x, kBarHeight + 2 * kRim.y}));
    addChild(m_bar);
}

void LandProgress::setPercentage(float percent) {
    // The first value is compared with 110, so a first report of 100 gets through and hides the
    // bar.
    if (percent >= m_lastPercent) {
        return;
    }
    setVisible(percent != kFull);
    if (percent == kFull) {
        return;
    }

    m_lastPercent = std::min(percent, kFull);
    const float width = m_lastPercent * 0.01f * m_barWidth;
    m_bar->setVisible(width > 0);
    if (width > 0) {
        // At 10 percent of 60 the bar should be 6 wide: it is laid out at 9 and scaled by 6/9.
        const float stretched = std::max(width, kNarrowestBar);
        m_bar->setContentSize({stretched, kBarHeight});
        m_bar->setScaleX(width / stretched);
    }
}

void LandProgress::followPercentage(float percent) {
    // After 40, a report of 70 would be ignored; going back to 110 lets it through.
    if (percent > m_lastPercent)
        m_lastPercent = kAboveAnyReport;
    setPercentage(percent);
}

float LandProgress::getFillWidth() const {
    // The bounding box includes the scale, so a narrow bar gives 6 here and not 9.
    return m_bar->isVisible() ? m_bar->getBoundingBox().width : 0;
}

engine::Rect LandProgress::getShownBox() const {
    return engine::drawnBoundsOf(*this, {.counts = engine::isSeen});
}
