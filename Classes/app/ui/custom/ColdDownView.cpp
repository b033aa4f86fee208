#include "app/ui/custom/ColdDownView.h"

#include "app/DisplayManager.h"
#include "app/Game.h"
#include "app/ui/base/Attributes.h"
#include "app/ui/base/XmlParams.h"
#include "app/ui/custom/GrayImageView.h"
#include "app/ui/utils/Pictures.h"
#include "engine/action/Actions.h"
#include "engine/action/FrameAnimation.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "util/FileUtils.h"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

namespace {

enum ZOrder {
    kIconZ = 8,
    kGrayIconZ = 9,
    kNormalZ = 10,
    kPressedZ = 11,
    kMaskZ = 12,
    kHighlightZ = 14,
    kTwinkleZ = 15,
    kCountdownZ = 99999,
};

constexpr float kIconScale = 0.83f;
constexpr float kCountdownFontSize = 34;
constexpr float kFull = engine::ProgressTimer::kFull;

constexpr std::uint8_t kHighlightLowOpacity = 122;
constexpr float kHighlightFadeSeconds = 0.05f;

constexpr int kTwinkleFrames[] = {1, 2, 1, 2, 1, 3, 4, 5};
constexpr float kTwinkleFrameSeconds = 0.1f;
// How long before the button is ready it twinkles.
constexpr float kTwinkleLeadSeconds = 0.1f;

std::string twinklePath(int frame) {
    return fmt::format("qmgui/battle/icon_skill_twinkle{:02}.png", frame);
}

} // namespace

ColdDownView::ColdDownView(GameContext* context)
    : View(context), m_twinkle(addHiddenPicture(*getNode(), twinklePath(kTwinkleFrames[0]), kTwinkleZ)),
      m_mask(addHiddenRadialMask(*getNode(), "qmgui/battle/icon_skill_mask.png", kMaskZ)),
      m_countdown(addHiddenCounter(*getNode(), kCountdownFontSize, kCountdownZ)) {
    m_mask->setReversed(true);
    registerUpdate();
    setMultiTouches(true);
}

ColdDownView::ColdDownView(GameContext* context, const Attributes& attrs) : ColdDownView(context) {
    parseAttrs(attrs);
    if (const std::string* path = attrs.find(XmlParams::kIconNormal))
        setNormalImage(*path);
    if (const std::string* path = attrs.find(XmlParams::kIconPressed))
        setPressedImage(*path);
    if (const std::string* path = attrs.find(XmlParams::kIconHighlight))
        setHighlight(*path);
    m_clickSize = attrs.getScaledFloat(XmlParams::kClickSize).value_or(0);
    makeNormal();
}

// Pictures

void ColdDownView::setNormalImage(std::string_view path) {
    setSprite(m_normal, FileUtils::getAutoSprite(path), kNormalZ);
}

void ColdDownView::setPressedImage(std::string_view path) {
    setSprite(m_pressed, FileUtils::getAutoSprite(path), kPressedZ);
    showPressed(m_touchId.has_value());
}

void ColdDownView::setHighlight(std::string_view path) {
    setSprite(m_highlight, FileUtils::getAutoSprite(path), kHighlightZ);
    m_highlight->setVisible(false);
}

void ColdDownView::setSkillIcon(std::string_view path) {
    setSprite(m_grayIcon, GrayImageView::createGraySprite(path), kGrayIconZ, kIconScale);
    setSprite(m_icon, FileUtils::getAutoSprite(path), kIconZ, kIconScale);
    showSkillIcon();
}

void ColdDownView::setSprite(SpritePtr& slot, SpritePtr sprite, int z, float scale) {
    if (slot)
        slot->removeFromParent();
    slot = std::move(sprite);
    slot->setScale(scale * displayScale());
    slot->setPosition(getWidth() / 2, getHeight() / 2);
    getNode()->addChild(slot, z);
}

void ColdDownView::setColdViewEnable(bool enable) {
    m_usable = enable;
    showSkillIcon();
}

void ColdDownView::showSkillIcon() {
    if (!m_icon)
        return;
    m_icon->setVisible(m_usable);
    m_grayIcon->setVisible(!m_usable);
}

void ColdDownView::onMeasure(MeasureMode widthMode, float width, MeasureMode heightMode, float height) {
    const engine::Size natural = m_normal ? m_normal->getContentSize() * m_normal->getScale() : engine::Size();
    setMeasureSize(getSuggestMeasure(widthMode, width, natural.width),
                   getSuggestMeasure(heightMode, height, natural.height));
}

void ColdDownView::onLayout(float, float, float width, float height) {
    const std::initializer_list<engine::Node*> parts = {m_icon.get(),    m_grayIcon.get(), m_normal.get(),
                                                        m_pressed.get(), m_mask.get(),     m_highlight.get(),
                                                        m_twinkle.get(), m_countdown.get()};
    for (engine::Node* part : parts) {
        if (part)
            part->setPosition(width / 2, height / 2);
    }
}

void ColdDownView::showPressed(bool pressed) {
    if (!m_pressed)
        return;
    m_pressed->setVisible(pressed);
    if (m_normal)
        m_normal->setVisible(!pressed);
}

void ColdDownView::makeHighlight() {
    if (!m_highlight)
        return;
    m_highlight->stopAllActions();
    m_highlight->setVisible(true);
    m_highlight->setOpacity(kHighlightLowOpacity);
    m_highlight->runAction(engine::sequence(engine::fadeTo(kHighlightFadeSeconds, engine::kOpaque),
                                            engine::fadeTo(kHighlightFadeSeconds, kHighlightLowOpacity),
                                            engine::hide()));
}

void ColdDownView::makeTwinkle() {
    engine::FrameAnimation::Frames frames;
    for (const int frame : kTwinkleFrames)
        frames.push_back(FileUtils::getAutoSpriteFrame(twinklePath(frame)));
    m_twinkle->stopAllActions();
    m_twinkle->setVisible(true);
    m_twinkle->runAction(engine::sequence(engine::animate(std::move(frames), kTwinkleFrameSeconds), engine::hide()));
}

// Touches

bool ColdDownView::checkInSize(engine::Point point) const {
    const engine::Rect square(getWidth() - m_clickSize, 0, m_clickSize, m_clickSize);
    return !square.isEmpty() && square.contains(point);
}

bool ColdDownView::takesTouches() const {
    return isReady() && m_usable && isVisible() && getNode()->isRunning();
}

void ColdDownView::touchesBegan(std::span<const engine::Touch> touches) {
    if (!takesTouches())
        return;
    for (const engine::Touch& touch : touches) {
        if (!checkInSize(convertTouchToNodeSpace(touch)))
            continue;
        m_touchId = touch.id;
        m_twinkled = false;
        makePress();
        makeHighlight();
        toClick();
    }
}

void ColdDownView::takeRestingFinger() {
    if (m_touchId || !takesTouches())
        return;
    engine::TouchDispatcher& touches = engine::TouchDispatcher::instance();
    for (const engine::Touch& touch : touches.getOpenTouches()) {
        if (checkInSize(convertTouchToNodeSpace({.id = touch.id, .position = touch.startPosition})))
            return touches.landAgain(touch.id);
    }
}

void ColdDownView::touchesEnded(std::span<const engine::Touch> touches) {
    if (releaseTouch(touches) && m_listener)
        m_listener->onColdUpClick(this);
}

void ColdDownView::touchesCancelled(std::span<const engine::Touch> touches) {
    if (releaseTouch(touches) && m_listener)
        m_listener->onColdCancelClick(this);
}

bool ColdDownView::releaseTouch(std::span<const engine::Touch> touches) {
    if (std::ranges::none_of(touches, [this](const engine::Touch& touch) { return touch.id == m_touchId; }))
        return false;
    m_touchId.reset();
    makeNormal();
    return true;
}

// The cool-down

void ColdDownView::toClick() {
    if (m_listener && m_listener->onColdDownClick(this))
        startColdDown();
}

void ColdDownView::forceClick() {
    startColdDown();
    m_twinkled = false;
    makeHighlight();
}

void ColdDownView::startColdDown() {
    m_elapsed = 0;
    if (isReady())
        return;
    playViewSound();
    m_mask->setVisible(true);
    m_mask->setPercentage(kFull);
}

void ColdDownView::setColdTime(float length) {
    m_coldTime = length;
    hideColdDownIfReady();
}

void ColdDownView::setElapsed(float elapsed) {
    m_elapsed = elapsed;
    hideColdDownIfReady();
}

void ColdDownView::doUpdate(float dt) {
    if (isReady() || Game::getInstance()->isPaused())
        return;
    setElapsed(std::min(m_elapsed + dt, m_coldTime));
    if (!isReady())
        showColdDown();
}

void ColdDownView::showColdDown() {
    const float left = m_coldTime - m_elapsed;
    if (!m_twinkled && left < kTwinkleLeadSeconds) {
        m_twinkled = true;
        makeTwinkle();
    }
    m_mask->setVisible(true);
    m_mask->setPercentage(left * kFull / m_coldTime);
    m_countdown->setVisible(true);
    m_countdown->setText(fmt::format("{:.{}f}", left, left > 1 ? 0 : 1));
}

void ColdDownView::hideColdDownIfReady() {
    if (!isReady())
        return;
    m_mask->setVisible(false);
    m_mask->setPercentage(0);
    m_countdown->setVisible(false);
}
