/*
 * Places a figure from its table row and, in town, lets it react to the hero and his tasks. Hero
 * moves arrive in OnHeroPosEvent, which opens or closes the speech bubble and checks for a story
 * scene. Task events switch the mark over the head, and the end of an auto-run may open the NPC.
 * The subscriptions last from onEnter to onExit, while the bubble and the mark are created on
 * first need and then kept.
 */
#include "landbattle/entity/LandNpc.h"

#include "battle/action/AnimAction.h"
#include "data/Tables.h"
#include "data/records/WorldRecords.h"
#include "landbattle/entity/LandNpcMarks.h"
#include "landbattle/entity/WorldLabels.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicMap/LogicAutoRun.h"
#include "logic/logicMap/LogicCity.h"
#include "logic/logicMap/LogicMap.h"
#include "logic/logicTask/LogicTask.h"
#include "util/MathUtil.h"

using engine::Point;
using engine::Rect;

namespace {

// Both are measured from the feet.
constexpr Rect kNearArea{-50, -50, 100, 100};
// Covers 50 to either side of the feet and heights from 40 to 220, so a tap on the ground at the
// feet does not count.
constexpr Rect kBodyArea{-50, 40, 100, 180};

} // namespace

engine::RefPtr<LandNpc> LandNpc::create(std::uint64_t id, int npcId) {
    const auto* row = findRow<CDatasetNpcData>(npcId);
    if (!row) {
        return nullptr;
    }
    auto npc = engine::makeRef<LandNpc>(*row);
    npc->setObjectId(id);
    return npc;
}

LandNpc::LandNpc(const CDatasetNpcData& row) : m_row(row) {
    setPosition(static_cast<float>(row.x), static_cast<float>(row.y));
    addShadow();
}

int LandNpc::getNpcId() const {
    return m_row.id;
}

float LandNpc::getEntityHeight() const {
    return static_cast<float>(m_row.height);
}

void LandNpc::onEnter() {
    BattleEntity::onEnter();
    runDefaultAction();
    addEntityName(m_row.name, kFriendlyNameColor, kWorldFontSize);
    // Outside town the NPC is left with its animation and name, and nothing below is subscribed.
    if (!LogicMap::getSingleton()->isInCity()) {
        return;
    }
    m_subscriptions.add(LogicHeroData::getSingleton(), LogicHeroData::kHeroMoved, {&LandNpc::OnHeroPosEvent, this});
    m_subscriptions.add(LogicAutoRun::getSingleton(), LogicAutoRun::kRunEnded, {&LandNpc::OnAutoRunEvent, this});
    for (const auto event : {LogicTask::kTaskChanged, LogicTask::kAcceptableChanged}) {
        m_subscriptions.add(LogicTask::getSingleton(), event, {&LandNpc::OnTaskEvent, this});
    }
    // Tasks may have changed before the subscription, so the mark is set once from the current
    // state.
    OnTaskEvent();
}

void LandNpc::onExit() {
    // onEnter subscribes anew each time, so without this a second entry would handle each event
    // twice.
    m_subscriptions.clear();
    BattleEntity::onExit();
}

void LandNpc::runDefaultAction() {
    if (m_row.actionId != 0) {
        runAction(AnimAction::createLoopCActionByActionID(m_row.actionId));
    }
}

bool LandNpc::isOnNpc(const engine::Touch& touch) const {
    return kBodyArea.translated(getAnchorPointInPoints()).contains(convertTouchToNodeSpace(touch));
}

bool LandNpc::isOnTalk(const engine::Touch& touch) const {
    // The bubble object outlives the hero's visit, so its existence alone does not mean that it is
    // on show.
    return m_talk && m_heroNear && m_talk->isOnTouch(touch);
}

void LandNpc::onOpenNpc() const {
    LogicCity::getSingleton()->onOpenNpc(m_row.id);
}

bool LandNpc::isNear(Point heroPos) const {
    // For an NPC at (300, 200) the area runs from (250, 150) to (350, 250): a hero at (340, 160)
    // is near, one at (360, 200) is not.
    return kNearArea.translated(getPosition()).contains(heroPos);
}

void LandNpc::OnHeroPosEvent(const EventHeroPos& moved) {
    updateHeroPos(moved.position);
    checkTheatre();
}

void LandNpc::updateHeroPos(Point heroPos) {
    if (!isNear(heroPos)) {
        return onHeroLave();
    }
    // Must come before the next line, as it creates the bubble on the first visit.
    onHeroEnter();
    // The bubble goes to the side the hero is on: left when he stands left of the NPC or level
    // with it.
    m_talk->changeDir(getPositionX() >= heroPos.x);
}

void LandNpc::onHeroEnter() {
    // Hero moves keep arriving while he stands near, and the flag makes sure the bubble is added
    // once per visit.
    if (m_heroNear) {
        return;
    }
    m_heroNear = true;
    if (!m_talk) {
        m_talk = LandNpcTalk::create(this);
    }
    addChild(m_talk);
}

void LandNpc::onHeroLave() {
    if (m_heroNear) {
        m_heroNear = false;
        // This detaches the bubble but m_talk still holds it, so the next visit adds the same one
        // again.
        removeChild(m_talk.get());
    }
}

void LandNpc::checkTheatre() {
    // Tested on hero moves until the NPC is first on screen; from then on the flag stops further
    // checks.
    if (!m_theatreChecked && MathUtil::getPosType(this) == MathUtil::kOnScreen) {
        m_theatreChecked = true;
        LogicTask::getSingleton()->checkTheatreByNpc(m_row.id);
    }
}

void LandNpc::OnAutoRunEvent() {
    // Both must hold: the run was meant for this NPC and the hero did get to it. A run that ends
    // too far away opens nothing.
    if (isNear(LogicHeroData::getSingleton()->position) &&
        LogicAutoRun::getSingleton()->getAutoRunNpcid() == m_row.id) {
        onOpenNpc();
    }
}

void LandNpc::OnTaskEvent() {
    const auto& tasks = LogicTask::getSingleton()->QueryTaskByNpc(m_row.id);
    if (tasks.empty()) {
        onTaskStatusHide();
    } else {
        // With several tasks the mark shows the status of the first one in the list.
        onTaskStatusShow(tasks.front()->getTaskStatus());
    }
}

void LandNpc::onTaskStatusShow(TASK_STATUS status) {
    // The mark is built and registered once; later changes just show it, hide it or give it
    // another status.
    if (!m_taskMark) {
        m_taskMark = LandNpcTaskStatus::create(this);
        addChild(m_taskMark);
        addHeadMark(m_taskMark, MarkKind::WithName);
    }
    m_taskMark->setVisible(true);
    m_taskMark->updateStatus(status);
}

void LandNpc::onTaskStatusHide() {
    if (m_taskMark) {
        m_taskMark->setVisible(false);
    }
}
