/*
 * Keeps a ring and an optional icon as pictures on the view's node and animates both from one
 * switch, with the ring's running action as the only record of whether the view is blinking.
 */
#include "app/ui/custom/BlinkView.h"

#include "app/DisplayManager.h"
#include "app/ui/base/Attributes.h"
#include "app/ui/base/XmlParams.h"
#include "app/ui/utils/Pictures.h"
#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kRingZ = 1;
constexpr engine::Point kRingCenter{50, 50};
constexpr float kSecondsPerTurn = 1.6f;
constexpr float kBlinkStepSeconds = 0.5f;
constexpr std::uint8_t kDimOpacity = 125;

} // namespace

BlinkView::BlinkView(GameContext* context)
    : View(context), m_ring(addPicture(*getNode(), "qmgui/icon/icon_rotate.png", kRingZ)) {
    m_ring->setPosition(kRingCenter * displayScale());
}

BlinkView::BlinkView(GameContext* context, const Attributes& attrs) : BlinkView(context) {
    parseAttrs(attrs);
    if (const std::string* path = attrs.find(XmlParams::kBlinkIcon)) {
        m_icon = addPicture(*getNode(), *path);
        m_icon->setAnchorPoint(engine::kAnchorBottomLeft);
    }
}

void BlinkView::setBlink(bool blink) {
    using namespace engine;
    // Old actions go first, so that a second call with true does not add another rotation to the
    // one that runs. The ring stays at the angle it has reached.
    m_ring->stopAllActions();
    if (blink)
        m_ring->runAction(repeatForever(rotateBy(kSecondsPerTurn, 360)));
    if (!m_icon)
        return;
    m_icon->stopAllActions();
    // Stopping a fade leaves the icon at whatever opacity it had, so it is made opaque again by
    // hand.
    m_icon->setOpacity(kOpaque);
    if (blink) {
        m_icon->runAction(repeatForever(sequence(fadeTo(kBlinkStepSeconds, kDimOpacity),
                                                 fadeTo(kBlinkStepSeconds, kOpaque), delay(kBlinkStepSeconds))));
    }
}

bool BlinkView::isBlinking() const {
    // The ring is asked because it turns even when there is no icon.
    return m_ring->getActionCount() > 0;
}

void BlinkView::onMeasure(MeasureMode widthMode, float width, MeasureMode heightMode, float height) {
    View::onMeasure(widthMode, width, heightMode, height);
    const engine::Size icon = m_icon ? m_icon->getContentSize() * displayScale() : engine::Size();
    // The icon only ever enlarges the measured size, so a layout may give the view more room.
    setMeasureSize(std::max(getMeasuredWidth(), icon.width), std::max(getMeasuredHeight(), icon.height));
}
