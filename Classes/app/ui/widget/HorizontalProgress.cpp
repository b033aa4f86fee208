#include "app/ui/widget/HorizontalProgress.h"

#include "app/DisplayManager.h"
#include "app/ui/base/Attributes.h"
#include "app/ui/base/XmlParams.h"
#include "app/ui/drawable/Drawable.h"
#include "app/ui/drawable/DrawableFactory.h"
#include "app/ui/widget/DrawableSlot.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kBackZ = 10;
// The marker shares the fill's depth: it is drawn over it because it is added after it.
constexpr int kFrontZ = 20;
constexpr int kBarZ = kFrontZ;

} // namespace

HorizontalProgress::HorizontalProgress(GameContext* context) : HorizontalProgress(context, {}) {}

HorizontalProgress::HorizontalProgress(GameContext* context, const Attributes& attrs)
    : View(context, attrs), m_reverse(attrs.getFlag(XmlParams::kReverse).value_or(false)) {
    registerUpdate();
    const auto drawable = [&](std::string_view name) {
        const std::string* description = attrs.find(name);
        return description ? DrawableFactory::parseFromString(context, *description) : nullptr;
    };
    setFrontDrawable(drawable(XmlParams::kFrontProgress));
    setBackDrawable(drawable(XmlParams::kBackProgress));
    setBarDrawable(drawable(XmlParams::kBarProgress));
    setMaxProgress(attrs.getFloat(XmlParams::kMaxProgress).value_or(m_maximum));
    setMinProgress(attrs.getFloat(XmlParams::kMinProgress).value_or(m_minimum));
    setProgress(attrs.getFloat(XmlParams::kProgress).value_or(m_target));
}

void HorizontalProgress::setFrontDrawable(Drawable* front) {
    assignDrawable(m_front, front, kFrontZ);
    updateProgress();
}

void HorizontalProgress::setBackDrawable(Drawable* back) {
    assignDrawable(m_back, back, kBackZ);
    if (!isMeasured())
        requestLayout(true);
    else if (m_back)
        m_back->setDesireSize(getWidth(), getHeight());
}

void HorizontalProgress::setBarDrawable(Drawable* bar) {
    assignDrawable(m_bar, bar, kBarZ);
    if (m_bar)
        placeDrawable(*m_bar, {{}, naturalSizeOf(m_bar) * displayScale()});
    updateProgress();
}

void HorizontalProgress::assignDrawable(Drawable*& slot, Drawable* drawable, int zOrder) {
    for (Drawable** role : {&m_bar, &m_front, &m_back}) {
        if (*role == drawable)
            replaceDrawable(*this, *role, nullptr, zOrder);
    }
    replaceDrawable(*this, slot, drawable, zOrder);
    if (drawable)
        drawable->getRootNode()->setPosition(0, 0);
}

void HorizontalProgress::setProgress(float value) {
    // Written so that the result of 0 / 0 counts as the minimum.
    m_target = value > m_minimum ? std::min(value, m_maximum) : m_minimum;
    if (m_animated) {
        m_updatePending = true;
    } else {
        m_shown = m_target;
        updateProgress();
    }
}

void HorizontalProgress::setMinProgress(float minimum) {
    setRange(minimum, std::max(minimum, m_maximum));
}

void HorizontalProgress::setMaxProgress(float maximum) {
    setRange(std::min(m_minimum, maximum), maximum);
}

void HorizontalProgress::setRange(float minimum, float maximum) {
    m_minimum = minimum;
    m_maximum = maximum;
    m_shown = std::clamp(m_shown, minimum, maximum);
    setProgress(m_target);
}

void HorizontalProgress::setReverse(bool reverse) {
    if (std::exchange(m_reverse, reverse) != reverse)
        m_updatePending = true;
}

void HorizontalProgress::doUpdate(float dt) {
    if (!m_updatePending)
        return;
    const float range = m_maximum - m_minimum;
    const float step = m_animationTime > 0 ? range / m_animationTime * dt : range;
    m_shown = std::clamp(m_target, m_shown - step, m_shown + step);
    m_updatePending = m_shown != m_target;
    updateProgress();
}

void HorizontalProgress::onMeasure(MeasureMode widthMode, float width, MeasureMode heightMode, float height) {
    measureAround(naturalSizeOf(m_back), widthMode, width, heightMode, height);
}

void HorizontalProgress::onLayout(float /*x*/, float /*y*/, float width, float height) {
    if (m_back)
        m_back->setDesireSize(width, height);
    updateProgress();
}

void HorizontalProgress::onStateChanged(DrawableState state) {
    showState(m_back, state);
    showState(m_front, state);
}

void HorizontalProgress::updateProgress() {
    const float range = m_maximum - m_minimum;
    const float width = range > 0 ? (m_shown - m_minimum) / range * getWidth() : 0;
    // A reversed fill ends at the right edge whatever the minimum, as a fill from the left starts at the left one.
    const engine::Rect fill(m_reverse ? getWidth() - width : 0, 0, width, getHeight());
    if (m_front)
        placeDrawable(*m_front, fill);
    if (m_bar) {
        const engine::Point half = m_bar->getDesireSize().center();
        m_bar->getRootNode()->setPosition(m_reverse ? fill.minX() + half.x : fill.maxX() - half.x,
                                          fill.midY() - half.y);
    }
}
