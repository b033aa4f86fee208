/*
 * Shows why the area was lost and counts down once a second, with both buttons and the end of the
 * count leaving through the same method.
 */
#include "game/battle/GameFail.h"

#include "logic/logicArea/LogicArea.h"
#include "scene/ModuleRegistry.h"

namespace {

constexpr int kLayout = 10000030;
constexpr int kTowerLayout = 10000210;
enum ViewId { kReason = 2, kLeave = 3, kCountdown = 5, kClose = 110 };
constexpr float kTickSeconds = 1;

const ModuleRegistration<GameFail> registration(MODULE_AREAFAILED);

} // namespace

GameFail::GameFail() : GameWindow(LogicArea::getSingleton()->isTowerArea() ? kTowerLayout : kLayout, kPlain) {
    if (const auto reason = LogicArea::getSingleton()->getAreaFailText()) {
        setText(kReason, *reason);
    }
    onTap(kLeave, [this] { doLevae(); });
    onTap(kClose, [this] { doLevae(); });
    // The count from the start, so that "Leaving in" never stands alone before the first tick.
    setNumber(kCountdown, m_countdown);
    every(kTickSeconds, [this] { tick(); });
}

void GameFail::tick() {
    // From 11, the first tick shows 10 and the eleventh 0; the twelfth leaves.
    if (m_countdown > 0) {
        setNumber(kCountdown, --m_countdown);
    } else {
        doLevae();
    }
}

void GameFail::doLevae() {
    // A tap and the last tick can come close together, and the leave request must not go out again
    // once the window is closing.
    if (isAlive()) {
        LogicArea::getSingleton()->sendLeaveArea();
        close();
    }
}
