/*
 * Moves the hero in town by joystick, or by an auto-run that a tap on an NPC or portal starts. An
 * accepted run is not sent at once: run keeps the latest direction in m_pendingReport, and update
 * sends it when the interval since its last report is over. The constructor registers for touches,
 * and unAttach takes that back and lets the joystick go.
 */
#include "landbattle/controller/ControllerMainCity.h"

#include "engine/input/TouchDispatcher.h"
#include "landbattle/entity/LandEntity.h"
#include "landbattle/entity/LandNpc.h"
#include "landbattle/entity/LandTransmit.h"
#include "logic/logicBattle/LogicBattle.h"
#include "logic/logicBattle/LogicEntityMgr.h"
#include "logic/logicGuide/LogicGuide.h"
#include "logic/logicMap/LogicAutoRun.h"

namespace {

constexpr float kReportInterval = 1;
constexpr int kTouchPriority = 0;

bool guideBlocksInput() {
    return LogicGuide::getSingleton()->isBlockingInput();
}

bool tapNpc(const engine::Touch& touch) {
    for (const LandNpc* npc : LogicEntityMgr::getSingleton()->npcs) {
        // The talk area is tested before the figure, so a tap that hits both opens the NPC instead
        // of sending the hero to it.
        if (npc->isOnTalk(touch)) {
            npc->onOpenNpc();
            return true;
        }
        if (npc->isOnNpc(touch)) {
            LogicAutoRun::getSingleton()->autoRunByNpc(npc->getNpcId());
            return true;
        }
    }
    return false;
}

bool tapPortal(const engine::Touch& touch) {
    for (const LandTransmit* portal : LogicEntityMgr::getSingleton()->portals) {
        if (portal->isOnMe(touch)) {
            LogicAutoRun::getSingleton()->autoRunByPos(portal->getPosition());
            return true;
        }
    }
    return false;
}

} // namespace

// The interval starts as already over, so the first run is reported without a wait.
ControllerMainCity::ControllerMainCity(LandEntity* hero) : ControllerEntity(hero), m_sinceReport(kReportInterval) {
    setReportMoves(true);
    engine::TouchDispatcher::instance().addTargetedDelegate(this, kTouchPriority, true);
}

void ControllerMainCity::unAttach() {
    engine::TouchDispatcher::instance().removeDelegate(this);
    setRudder(nullptr);
}

void ControllerMainCity::setRudder(RudderView* rudder) {
    m_rudder.bind(rudder, this);
}

void ControllerMainCity::stopRudder() {
    idle();
    m_rudder.stop();
}

bool ControllerMainCity::run(float dx, float dy) {
    // The base class's run would send the move at once, hence doRun.
    if (!doRun(dx, dy))
        return false;
    m_pendingReport = engine::Point(dx, dy);
    return true;
}

void ControllerMainCity::update(float dt) {
    // The base update comes first because it puts a requested run into effect, and the state is
    // read below.
    ControllerEntity::update(dt);
    if (getStateType() != EntityStateType::Run) {
        // The stop has been reported, and the next run will be at once.
        m_sinceReport = kReportInterval;
        m_pendingReport.reset();
    } else if (m_sinceReport < kReportInterval) {
        // With ticks of 0.25, four bring the count from 0 to 1 and the fifth sends the latest
        // direction.
        m_sinceReport += dt;
    } else if (m_pendingReport) {
        LogicBattle::getSingleton()->sendMove(getEntity(), m_pendingReport->x, m_pendingReport->y);
        m_sinceReport = 0;
        m_pendingReport.reset();
    }
}

// The joystick hears touches only when nobody has claimed them, so the world leaves it those that fall on it; else a
// portal or an NPC behind the stick would take the hero away whenever he was steered.
bool ControllerMainCity::touchBegan(const engine::Touch& touch) {
    const RudderView* rudder = m_rudder.get();
    if (guideBlocksInput() || (rudder && rudder->takes(touch)))
        return false;
    return tapNpc(touch) || tapPortal(touch);
}

void ControllerMainCity::onMoving(float dx, float dy) {
    if (guideBlocksInput())
        return;
    // Joystick input ends an auto-run even when it only asks the hero to stand.
    LogicAutoRun::getSingleton()->abandonAutoRun();
    if (dx == 0 && dy == 0)
        idle();
    else
        run(dx, dy);
}

void ControllerMainCity::onCancel() {
    idle();
}
