#include "app/ui/custom/BlinkBox.h"

#include "app/ui/drawable/DrawableNinePatch.h"
#include "app/ui/utils/Pictures.h"
#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"

#include <initializer_list>

namespace {

constexpr int kPartZ = 15;
constexpr std::string_view kSparkPicture = "qmgui/guide/blink_effect.png";
constexpr engine::Rect kFrameCenter{29, 29, 2, 2};

// The fingertip is the picture's top-left corner.
constexpr engine::Point kGestureAnchor{0, 1};
constexpr engine::Point kGesturePlace{0.4f, 0.6f};
constexpr float kGestureSize = 0.8f;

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

void BlinkBox::makeTwinkle(unsigned kinds) {
    stopTwinKle();
    m_kinds = kinds;
    if (kinds & kSparks)
        startSparks();
    if (kinds & kFrame)
        startFrame();
    if (kinds & kGesture)
        startGesture();
}

void BlinkBox::stopTwinKle() {
    for (engine::Sprite* sprite : {m_burstSpark.get(), m_glowSpark.get(), m_gesture.get()}) {
        sprite->setVisible(false);
        sprite->stopAllActions();
    }
    m_frame->setVisible(false);
    m_frame->getNode()->stopAllActions();
    m_kinds = 0;
    fitParts();
}

// The pulses work from the scale at which they start, so only a new size may disturb them, and then they start anew.
void BlinkBox::onLayout(float, float, float width, float height) {
    if (m_frame->getDesireSize() != engine::Size(width, height))
        makeTwinkle(m_kinds);
}

void BlinkBox::fitParts() {
    const engine::Size size(getWidth(), getHeight());
    for (engine::Sprite* spark : {m_burstSpark.get(), m_glowSpark.get()}) {
        spark->setPosition(size.center());
        stretchTo(*spark, size);
    }
    m_frame->getRootNode()->setPosition(size.center());
    m_frame->setDesireSize(size.width, size.height);
    m_gesture->setPosition(size.width * kGesturePlace.x, size.height * kGesturePlace.y);
    stretchTo(*m_gesture, size * kGestureSize);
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

void BlinkBox::startGesture() {
    m_gesture->setVisible(true);
    m_gesture->runAction(engine::repeatForever(thereAndBack(engine::scaleBy(0.5f, 1.2f))));
}
