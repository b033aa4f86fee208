#include "game/effect/GainPropEffect.h"

#include "app/DisplayManager.h"
#include "battle/action/AnimAction.h"
#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"
#include "game/common/OffNames.h"
#include "game/common/PropCell.h"
#include "logic/logicProp/PropUtil.h"
#include "util/SoundManager.h"

#include <optional>

namespace {

constexpr int kLayout = 10000070;
constexpr int kBurstEffect = 500013;
constexpr int kBurstSound = 73;
constexpr float kBurstIconWidth = 100; // for which the effect has its natural size
constexpr float kBobHeight = 20;
constexpr float kBobSeconds = 0.5f;

const ModuleRegistration<GainPropEffect> registration(MODULE_GAIN_PROP_EFFECT);

} // namespace

GainPropEffect::GainPropEffect() : GameWindow(kLayout, kBackKeyCloses) {
    onTap(kIcon, [this] { dismiss(); });
}

void GainPropEffect::playMoneyEffect(EDT_ATTRIBUTE money, int /*amount*/) {
    if (const std::string_view icon = bigMoneyIcon(money); !icon.empty()) {
        setImage(kIcon, icon);
        PropUtil::colorToViewBg(get(kIcon), kGradeWhite);
    }
    createEffect();
}

void GainPropEffect::playPropEffect(E_PROPS_TYPE kind, int typeId) {
    PropUtil::colorToViewBg(get(kIcon), PropUtil::getPropColor(kind, typeId));
    if (const std::string icon = PropUtil::getPropIconPath(kind, typeId); !icon.empty()) {
        setImage(kIcon, icon);
        createEffect();
    }
}

void GainPropEffect::createEffect() {
    View* icon = get(kIcon);
    if (!icon) {
        return;
    }
    const AnimAction::Ptr burst = AnimAction::createByEffectID(kBurstEffect);
    burst->setListener(this);
    burst->setEffectScale(icon->getWidth() / (displayScale() * kBurstIconWidth));
    icon->removeEffect();
    icon->runEffect(burst);

    keepOffNames();
    // Several gains in one frame would otherwise add their bobs together.
    icon->stopAllActions();
    icon->runAction(engine::sequence(engine::show(), engine::moveBy(kBobSeconds, {0, kBobHeight}),
                                     engine::moveBy(kBobSeconds, {0, -kBobHeight})));
    SoundManager::instance()->playEffectByID(kBurstSound);
}

// The burst opens in the middle of the window, where the hero's name is: it moves the shortest way that keeps it, with
// the icon's bob, off every name over a head and within the window, and stays where it is if there is no such place.
void GainPropEffect::keepOffNames() {
    View* burst = find(kBurst);
    if (!burst)
        return;
    engine::Rect area = engine::drawnBoundsOf(*burst->getNode(), {.counts = engine::isSeen});
    area.height += kBobHeight * displayScale();
    const std::optional<engine::Point> best = moveOffNames(area, true);
    if (best)
        pinMovedBy(*burst, *best);
}

void GainPropEffect::dismiss() {
    if (View* icon = get(kIcon)) {
        icon->stopAllActions();
    }
    close();
}

bool GainPropEffect::onBackKeyClose() {
    dismiss();
    return true;
}

void GainPropEffect::onActionOver(BattleAction*) {
    close();
}
