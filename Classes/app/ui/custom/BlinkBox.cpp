#include "app/ui/custom/BlinkBox.h"

#include "app/ui/drawable/DrawableNinePatch.h"
#include "app/ui/utils/Pictures.h"
#include "engine/action/Actions.h"
#include "engine/core/Immortal.h"
#include "engine/scene/Sprite.h"

#include "app/DisplayManager.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {

constexpr int kPartZ = 15;
constexpr std::string_view kSparkPicture = "qmgui/guide/blink_effect.png";
constexpr engine::Rect kFrameCenter{29, 29, 2, 2};

// The fingertip is the picture's top-left corner. It touches the box's right edge half way up, so that the hand
// hangs beside a centred label or a caption along the bottom; where the screen ends too soon, the left edge.
constexpr engine::Point kGestureAnchor{0, 1};
constexpr engine::Point kMirroredGestureAnchor{1, 1};
constexpr engine::Point kGesturePlace{0.85f, 0.5f};
// Of the box's shorter side, so that the hand keeps its shape on a wide button.
constexpr float kGestureSize = 0.8f;

// The boxes whose finger is wanted, the newest last; only that one shows it. A box may be destroyed with the game,
// after the statics first used later than the game began, so the list is never destroyed.
std::vector<BlinkBox*>& pointing() {
    static engine::Immortal<std::vector<BlinkBox*>> boxes;
    return *boxes;
}

engine::ActionPtr thereAndBack(const engine::ActionPtr& action) {
    return engine::sequence(action, action->reverse());
}

} // namespace

BlinkBox::BlinkBox(GameContext* context)
    : View(context), m_burstSpark(addHiddenPicture(*getNode(), kSparkPicture, kPartZ)),
      m_glowSpark(addHiddenPicture(*getNode(), kSparkPicture, kPartZ)), m_frame(new DrawableNinePatch(context)) {
    m_frame->setImage("qmgui/guide/button_effect.png", kFrameCenter);
    m_frame->getNode()->setAnchorPoint(engine::kAnchorCenter);
    m_frame->setVisible(false);
    getNode()->addChild(m_frame->getRootNode(), kPartZ);

    m_gesture = addHiddenPicture(*getNode(), "qmgui/guide/gesture.png", kPartZ);
    m_gesture->setAnchorPoint(kGestureAnchor);
}

BlinkBox::BlinkBox(GameContext* context, const Attributes& attrs) : BlinkBox(context) {
    parseAttrs(attrs);
}

BlinkBox::~BlinkBox() {
    stopPointing();
}

void BlinkBox::makeTwinkle(unsigned kinds) {
    stopTwinKle();
    m_kinds = kinds;
    if (kinds & kGesture)
        point();
    startParts();
}

void BlinkBox::stopTwinKle() {
    stopPointing();
    stopParts();
    m_kinds = 0;
    fitParts();
}

unsigned BlinkBox::getKinds() const {
    return m_gesture->isVisible() ? m_kinds : m_kinds & ~kGesture;
}

engine::Rect BlinkBox::getGestureArea() const {
    return m_gesture->isVisible() ? m_gesture->getWorldBoundingBox() : engine::Rect{};
}

void BlinkBox::startParts() {
    if (m_kinds & kSparks)
        startSparks();
    if (m_kinds & kFrame)
        startFrame();
    if (m_kinds & kGesture)
        startGesture();
}

void BlinkBox::stopParts() {
    for (engine::Sprite* sprite : {m_burstSpark.get(), m_glowSpark.get(), m_gesture.get()}) {
        sprite->setVisible(false);
        sprite->stopAllActions();
    }
    m_frame->setVisible(false);
    m_frame->getNode()->stopAllActions();
}

// The pulses work from the scale at which they start, so only a new size may disturb them, and then they start anew,
// in the same turn for the finger as before.
void BlinkBox::onLayout(float, float, float width, float height) {
    if (m_frame->getDesireSize() != engine::Size(width, height)) {
        stopParts();
        fitParts();
        startParts();
    }
}

void BlinkBox::fitParts() {
    const engine::Size size(getWidth(), getHeight());
    for (engine::Sprite* spark : {m_burstSpark.get(), m_glowSpark.get()}) {
        spark->setPosition(size.center());
        stretchTo(*spark, size);
    }
    m_frame->getRootNode()->setPosition(size.center());
    m_frame->setDesireSize(size.width, size.height);
    placeGesture();
}

void BlinkBox::placeGesture() {
    const engine::Size size(getWidth(), getHeight());
    const float side = kGestureSize * std::min(size.width, size.height);
    const float screenRight = DisplayManager::getInstance()->getWindowSize().width;
    const bool mirrored = getNode()->getWorldBoundingBox().maxX() + side > screenRight;
    m_gesture->setAnchorPoint(mirrored ? kMirroredGestureAnchor : kGestureAnchor);
    m_gesture->setFlippedX(mirrored);
    m_gesture->setPosition(size.width * (mirrored ? 1 - kGesturePlace.x : kGesturePlace.x),
                           size.height * kGesturePlace.y);
    stretchTo(*m_gesture, {side, side});
}

void BlinkBox::stopPointing() {
    auto& boxes = pointing();
    const bool wasShowing = !boxes.empty() && boxes.back() == this;
    std::erase(boxes, this);
    if (wasShowing && !boxes.empty()) {
        boxes.back()->m_gesture->setVisible(true);
    }
}

void BlinkBox::startSparks() {
    using namespace engine;
    m_glowSpark->setVisible(true);
    m_glowSpark->runAction(repeatForever(thereAndBack(fadeOut(1))));

    const ActionPtr grow = scaleBy(0.5f, 1.5f);
    m_burstSpark->setVisible(true);
    m_burstSpark->runAction(repeatForever(sequence(grow, hide(), grow->reverse(), show())));
    m_burstSpark->runAction(repeatForever(fadeOut(0.5f)));
}

void BlinkBox::startFrame() {
    using namespace engine;
    m_frame->setVisible(true);
    m_frame->runAction(
        repeatForever(sequence(thereAndBack(scaleBy(0.2f, 1.1f, 1)), thereAndBack(scaleBy(0.3f, 1, 1.2f)))));
    m_frame->runAction(repeatForever(fadeOut(1)));
}

void BlinkBox::point() {
    auto& boxes = pointing();
    for (BlinkBox* other : boxes) {
        other->m_gesture->setVisible(false);
    }
    std::erase(boxes, this);
    boxes.push_back(this);
}

void BlinkBox::startGesture() {
    placeGesture();
    m_gesture->setVisible(pointing().back() == this);
    m_gesture->runAction(engine::repeatForever(thereAndBack(engine::scaleBy(0.5f, 1.2f))));
}
