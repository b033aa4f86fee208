/*
 * Turns a health into a target, a bar number and a percentage, and lets the shown bar drain
 * towards it frame by frame. resetProgress jumps to the target. setCurrent records a new one,
 * starts the flash and leaves the rest to doUpdate, which drains the shown bar to nothing, moves
 * to the one beneath, and stops at the target. The shown bar and the target are kept apart, since
 * a hit moves the target at once while the picture lags behind.
 */
#include "app/ui/custom/BossProgress.h"

#include "app/ui/base/Attributes.h"
#include "app/ui/drawable/DrawableNinePatch.h"
#include "app/ui/widget/DrawableSlot.h"
#include "app/ui/widget/TextView.h"
#include "engine/action/Actions.h"

#include <fmt/core.h>

#include <algorithm>
#include <initializer_list>

namespace {

constexpr float kFull = 100;
constexpr float kSecondsPerBar = 1;
constexpr float kFlashSeconds = 0.2f;
constexpr std::uint8_t kTailOpacity = 128;

// The track is at 10 and the fill at 20.
enum ZOrder { kBackTailZ = 11, kBackFlashZ = 12, kFrontTailZ = 21, kFrontFlashZ = 22 };

constexpr engine::Rect kBarCenter{20, 0, 1, 30};
constexpr engine::Rect kLightCenter{9, 0, 1, 30};

DrawableNinePatch* makeBar(GameContext* context, std::string_view name, const engine::Rect& center = kBarCenter) {
    auto* bar = new DrawableNinePatch(context);
    bar->setImage(fmt::format("qmgui/battle/blood_{}.png", name), center);
    return bar;
}

} // namespace

BossProgress::BossProgress(GameContext* context) : BossProgress(context, {}) {}

BossProgress::BossProgress(GameContext* context, const Attributes& attrs)
    : HorizontalProgress(context, attrs), m_colorBars{makeBar(context, "yellow"), makeBar(context, "blue"),
                                                      makeBar(context, "voilet")},
      m_redBar(makeBar(context, "red")), m_base(makeBar(context, "base")),
      m_tail(makeLight(kFrontTailZ, kBackTailZ, kTailOpacity)),
      m_flash(makeLight(kFrontFlashZ, kBackFlashZ, engine::kOpaque)) {
    setMinProgress(0);
    setMaxProgress(kFull);
    setAnimationTime(kSecondsPerBar);
    setAnimated(true);
    setReverse(true);
}

// Each half starts hidden. The back half lies above the track but beneath the fill, so it is seen
// only where the front bar has already drained; the front half lies above the fill.
BossProgress::Light BossProgress::makeLight(int frontZ, int backZ, std::uint8_t opacity) {
    const auto makeHalf = [&](int z) {
        DrawableNinePatch* half = makeBar(getContext(), "light_half", kLightCenter);
        half->setStateEffect(DrawableState::Normal, ImageSelector::Selector::Add);
        half->setState(DrawableState::Normal);
        half->setOpacity(opacity);
        half->setVisible(false);
        getNode()->addChild(half->getRootNode(), z);
        return half;
    };
    return {makeHalf(frontZ), makeHalf(backZ)};
}

void BossProgress::Light::hide() const {
    front->setVisible(false);
    back->setVisible(false);
}

void BossProgress::resetProgress(float maxHealth, float currentHealth, int bars) {
    m_maxHealth = maxHealth;
    m_health = currentHealth;
    // At least one bar, so that countProgress never divides by zero.
    m_barCount = maxHealth > 0 ? std::max(bars, 1) : 1;
    m_initialised = true;
    countProgress();
    showBar(m_target.bar, m_target.percent);
    m_beforeHit = {};
    m_flashLeft = 0;
    m_flash.hide();
    m_tail.hide();
}

void BossProgress::setCurrent(float health) {
    if (health >= m_health)
        return;
    // The old target is saved before countProgress overwrites it; waitForFlash needs it to know
    // where this hit begins.
    m_beforeHit = m_target;
    m_health = health;
    countProgress();
    playAnim();
    updateProgress();
}

void BossProgress::followHealth(float health) {
    if (health > m_health)
        resetProgress(m_maxHealth, health, m_barCount);
    else
        setCurrent(health);
}

// With 1000 health in 5 bars, each holds 200. A health of 450 passes 200 and 400, giving bar 2 at
// 25 percent and the label X3. A health of exactly 400 gives bar 1 at 100 percent, not bar 2 at 0.
// Health above the maximum stays at the top bar, full; no health gives bar 0 at 0 percent, still
// labelled X1.
void BossProgress::countProgress() {
    m_target = {};
    if (m_health > 0 && m_maxHealth > 0) {
        const float perBar = m_maxHealth / static_cast<float>(m_barCount);
        while (m_target.bar + 1 < m_barCount && m_health > perBar * static_cast<float>(m_target.bar + 1))
            ++m_target.bar;
        m_target.percent = std::min((m_health - perBar * static_cast<float>(m_target.bar)) / perBar * kFull, kFull);
    }
    if (m_counter)
        m_counter->setText(fmt::format("X{}", m_target.bar + 1));
}

void BossProgress::showBar(int bar, float percent) {
    m_shownBar = bar;
    updateDrawable();
    // Animation is off for this one call, so the new bar appears at its level instead of sliding
    // there from the old bar's.
    setAnimated(false);
    setProgress(percent);
    setAnimated(true);
}

// The next bar's colour shows beneath the one that drains.
void BossProgress::updateDrawable() {
    const auto drawableOf = [this](int bar) {
        if (bar <= 0)
            return bar == 0 ? m_redBar : m_base;
        // Colours repeat every three bars: bar 4 gives index 3 % 3 = 0, the same as bar 1. Bar 0
        // and the base beneath it are handled above, so the index is never negative.
        return m_colorBars[static_cast<std::size_t>(bar - 1) % m_colorBars.size()];
    };
    setFrontDrawable(drawableOf(m_shownBar));
    setBackDrawable(drawableOf(m_shownBar - 1));
}

void BossProgress::updateProgress() {
    // A bar above the target has to empty completely first; only the target's own bar stops part
    // way.
    const float goal = m_shownBar == m_target.bar ? m_target.percent : 0;
    if (!isUpdatePending() && goal != getProgress())
        setProgress(goal);
}

bool BossProgress::isDraining() const {
    return m_target.bar < m_shownBar || m_target.percent < getProgress();
}

void BossProgress::doUpdate(float dt) {
    if (!m_initialised || waitForFlash(dt))
        return;
    HorizontalProgress::doUpdate(dt);
    // From bar 2 at 25 percent to a target of bar 1 at 60, the goal is first 0. Once that is
    // reached, bar 1 is shown full, and the updateProgress below gives it the goal of 60. One call
    // moves down by one bar at most.
    if (getProgress() <= 0 && m_target.bar < m_shownBar)
        showBar(m_shownBar - 1, kFull);
    updateProgress();

    if (isUpdatePending() && isDraining())
        placeLight(m_tail);
    else
        m_tail.hide();
}

// The stretch that flashes starts to drain only when the flash is over.
bool BossProgress::waitForFlash(float dt) {
    if (m_flashLeft <= 0)
        return false;
    m_flashLeft -= dt;
    if (m_flashLeft <= 0)
        m_flash.hide();
    // Health lost to an earlier hit may still be draining above the level where this one began.
    // That part goes on during the flash, and the drain pauses only on reaching the new stretch.
    return m_flashLeft > 0 && m_shownBar == m_beforeHit.bar && getProgress() <= m_beforeHit.percent;
}

void BossProgress::playAnim() {
    // A light has just two halves, so a hit that ends two or more bars below the shown one gets no
    // flash and drains at once.
    const bool flashes = isDraining() && m_shownBar - m_target.bar <= 1;
    m_flashLeft = flashes ? kFlashSeconds : 0;
    if (!flashes)
        return m_flash.hide();

    placeLight(m_flash);
    for (DrawableNinePatch* half : {m_flash.front, m_flash.back}) {
        half->getNode()->stopAllActions();
        half->setOpacity(engine::kOpaque);
        // The fade lasts as long as the flash and ends at the tail's opacity, so the tail takes
        // over without a jump in brightness.
        half->runAction(engine::fadeTo(kFlashSeconds, kTailOpacity));
    }
}

void BossProgress::placeLight(const Light& light) {
    // The bar is reversed: it is full at its left end and empty at its right.
    const auto cover = [this](DrawableNinePatch& half, float highPercent, float lowPercent) {
        const float perPercent = getWidth() / kFull;
        placeDrawable(half,
                      {(kFull - highPercent) * perPercent, 0, (highPercent - lowPercent) * perPercent, getHeight()});
    };
    // On a bar 200 wide, with bar 2 shown at 25 percent and a target of bar 1 at 60, the front
    // half starts at x 150 and is 50 wide, and the back half starts at 0 and is 80 wide. When the
    // target is on the shown bar, the front half stops at the target and the back one is hidden.
    const int barsDown = m_shownBar - m_target.bar;
    cover(*light.front, getProgress(), barsDown == 0 ? m_target.percent : 0);
    cover(*light.back, kFull, barsDown == 1 ? m_target.percent : 0);
    light.front->setVisible(true);
    light.back->setVisible(barsDown > 0);
}
