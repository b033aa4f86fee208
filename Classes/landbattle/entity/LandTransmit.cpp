#include "landbattle/entity/LandTransmit.h"

#include "battle/action/AnimAction.h"
#include "data/Tables.h"
#include "data/records/WorldRecords.h"
#include "landbattle/ai/AIUtils.h"
#include "landbattle/entity/LandArrow.h"
#include "landbattle/entity/LandHero.h"
#include "landbattle/entity/LandMonster.h"
#include "logic/GlobalEventSet.h"
#include "logic/logicBattle/LogicBattleAI.h"
#include "logic/logicBattle/LogicEntityMgr.h"
#include "logic/logicGuide/LogicGuide.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicMap/LogicAutoRun.h"
#include "logic/logicMap/LogicMap.h"
#include "logic/logicMap/LogicMask.h"
#include "logic/logicTeam/LogicTeam.h"
#include "net/records/RoleRecords.h"
#include "util/SoundManager.h"
#include "util/StringUtil.h"

#include <algorithm>
#include <cstdint>

using engine::Point;
using engine::Rect;

namespace {

// Both are measured from the portal's foot.
constexpr Rect kTriggerArea{-50, -10, 100, 100};
constexpr Rect kLeaveArea{-75, -10, 150, 150};
// From the portal's foot to the ends of the hero's lane in a fight, at least: beyond the leave area by a hero's stride.
constexpr float kRoomAtLaneEnd = kLeaveArea.maxX() + 25;

constexpr int kTransmitSound = 79;
constexpr int kEnterPortalText = 30060;
constexpr float kArrowRise = 100;
constexpr std::uint8_t kMirrorOpacity = 100;

constexpr float kTeamCheckInterval = 1;
constexpr float kTeamWaitSeconds = 5;
constexpr int kNoPortal = 0;
constexpr int kOnline = 0;

} // namespace

engine::RefPtr<LandTransmit> LandTransmit::create(int portalId) {
    const auto* row = findRow<CDatasetTransmitData>(portalId);
    return row ? engine::makeRef<LandTransmit>(*row) : nullptr;
}

LandTransmit::LandTransmit(const CDatasetTransmitData& row)
    : m_row(row), m_inBattle(!LogicMap::getSingleton()->isInCity()), m_armed(m_inBattle) {
    setPosition(static_cast<float>(row.x), static_cast<float>(row.y));
}

// Across, within the hero's lane, which keeps her swing clear of the HUD's corners, and a stride short of its ends: a
// hero who stands at an end is outside the portal, and walks round it there. In depth where its row puts it.
Point LandTransmit::placeInFight(const CDatasetTransmitData& row) {
    const Rect& lane = LogicMask::getSingleton()->getLaneRect();
    const float room = std::min(kRoomAtLaneEnd, lane.width / 2);
    return {std::clamp(static_cast<float>(row.x), lane.minX() + room, lane.maxX() - room), static_cast<float>(row.y)};
}

int LandTransmit::getPortalId() const {
    return m_row.id;
}

bool LandTransmit::checkPos(Point point, bool leaving) const {
    return (leaving ? kLeaveArea : kTriggerArea).translated(getPosition()).contains(point);
}

bool LandTransmit::isOnMe(const engine::Touch& touch) const {
    return kTriggerArea.translated(getAnchorPointInPoints()).contains(convertTouchToNodeSpace(touch));
}

BattleEntity* LandTransmit::getMirrorTransmit() {
    if (!m_mirror) {
        m_mirror = BattleEntity::create();
        m_mirror->setPosition(getPosition());
        m_mirror->runAction(AnimAction::createLoopCActionByEffectID(m_row.effectId));
        m_mirror->setOpacity(kMirrorOpacity);
    }
    return m_mirror.get();
}

void LandTransmit::onEnter() {
    BattleEntity::onEnter();
    m_subscriptions.add(LogicHeroData::getSingleton(), LogicHeroData::kHeroMoved,
                        {&LandTransmit::OnHeroPosEvent, this});
    for (const int event : {LogicAutoRun::kRunStarted, LogicAutoRun::kRunEnded}) {
        m_subscriptions.add(LogicAutoRun::getSingleton(), event, {&LandTransmit::OnAutoRunEvent, this});
    }
    runAction(AnimAction::createLoopCActionByEffectID(m_row.effectId));
    updateGuide();
    if (checkTeamTransmit()) {
        schedule(kTeamCheckInterval, [this](float) { checkTeamMember(); });
    }
    if (isTeamPortal() && !LogicGuide::getSingleton()->isSkipGuide()) {
        addGuideArrow();
    }
}

void LandTransmit::onExit() {
    m_subscriptions.clear();
    BattleEntity::onExit();
}

void LandTransmit::addGuideArrow() {
    const char* text = StringUtil::getClientStr(kEnterPortalText);
    const auto arrow = LandArrow::create(getPointAboveFeet(kArrowRise), text, LandArrow::kDown);
    addChild(arrow);
    m_guideArrow = arrow.get();
}

void LandTransmit::doUpdate(float dt) {
    BattleEntity::doUpdate(dt);
    if (m_guideArrow) {
        m_guideArrow->keepCaptionInWindow();
    }
    if (m_inBattle) {
        if (const float across = placeInFight(m_row).x; across != getPositionX()) {
            setPositionX(across);
            if (m_mirror) {
                m_mirror->setPositionX(across);
            }
        }
        // A blow's step that carried the hero onto it moved her in the midst of her blow, when she could not go
        // through; she stands there after it without moving again.
        if (const LandHero* hero = LogicHeroData::hero(); m_armed && hero) {
            updateHeroPos(hero->getPosition());
        }
    }
    if (!m_unlockTimer) {
        return;
    }
    *m_unlockTimer -= dt;
    if (*m_unlockTimer < 0) {
        m_unlockTimer.reset();
        LogicHeroData::getSingleton()->unlockHero();
    }
}

void LandTransmit::OnHeroPosEvent(const EventHeroPos& moved) {
    updateHeroPos(moved.position);
}

// A run that ends on the portal goes through it, even if the hero has never left it.
void LandTransmit::OnAutoRunEvent(const EventArgs& event) {
    if (event.type == LogicAutoRun::kRunStarted) {
        m_fired = false;
    } else if (!m_fired) {
        m_armed = true;
        updateHeroPos(LogicHeroData::getSingleton()->position);
    }
}

void LandTransmit::updateHeroPos(Point heroPos) {
    const LandHero* hero = LogicHeroData::hero();
    if (!hero) {
        return;
    }
    // She has left it well also in the midst of a blow: one who strikes on as it comes, and whose blows carry her onto
    // it, goes through once she stands.
    if (!checkPos(heroPos, true)) {
        m_armed = true;
    }
    if (!(hero->isInFixState(EntityStateType::Idle) || hero->isInFixState(EntityStateType::Run))) {
        return;
    }
    if (m_armed && checkPos(heroPos, false) && LogicAutoRun::getSingleton()->isAutoRunTransmit(m_row.id)) {
        trigger();
    }
    updateGuide();
}

void LandTransmit::trigger() {
    // First, because reaching the portal can end the auto-run, whose event comes back here.
    m_armed = false;
    m_fired = true;

    SoundManager::instance()->playEffectByID(kTransmitSound);
    if (checkTeamTransmit()) {
        beginTeamTransmit();
    } else {
        sendMsg();
    }
    LogicAutoRun::getSingleton()->autoReach(m_row.id);
}

void LandTransmit::updateGuide() {
    if (!m_inBattle) {
        return;
    }
    const MathUtil::PosType now = MathUtil::getPosType(this);
    if (now == m_guidePos) {
        return;
    }
    if (now == MathUtil::kOnScreen) {
        GlobalEventSet::getSingleton()->fireEvent(GlobalEventSet::kPortalOnScreen, EventGuide(m_guidePos));
    } else {
        GlobalEventSet::getSingleton()->fireEvent(GlobalEventSet::kPortalOffScreen, EventGuide(now));
    }
    m_guidePos = now;
}

void LandTransmit::sendMsg() const {
    if (m_inBattle) {
        LogicBattleAI::getSingleton()->aiPaused = true;
        for (LandMonster* monster : LogicEntityMgr::getSingleton()->monsters) {
            if (AIUtils::isNpcLookMonster(monster)) {
                monster->toIdle();
            }
        }
    }
    LogicMap::getSingleton()->doTransmit(m_row.id);
}

std::vector<LandPlayer*> LandTransmit::teammatesHere() {
    std::vector<LandPlayer*> teammates = LogicTeam::getSingleton()->getTeammates();
    std::erase_if(teammates, [](const LandPlayer* teammate) {
        return teammate->getScreenId() != LogicMap::getSingleton()->getScreenId() ||
               teammate->getOnlineState() != kOnline;
    });
    return teammates;
}

bool LandTransmit::isTeamPortal() const {
    return m_row.type == PortalType::Team;
}

bool LandTransmit::waitsHere(const LandPlayer* player) const {
    return player->getWaitingPortal() == m_row.id;
}

bool LandTransmit::checkTeamTransmit() const {
    return isTeamPortal() && !teammatesHere().empty();
}

void LandTransmit::checkTeamMember() {
    for (LandPlayer* teammate : teammatesHere()) {
        const bool inside = checkPos(teammate->getPosition(), false);
        if (inside && !waitsHere(teammate)) {
            teammate->setWaitingPortal(m_row.id);
            showTeamTips();
        } else if (!inside && waitsHere(teammate)) {
            teammate->setWaitingPortal(kNoPortal);
            hideTeamTips();
        }
    }
}

void LandTransmit::beginTeamTransmit() {
    LogicHeroData::hero()->setWaitingPortal(m_row.id);
    LogicHeroData::getSingleton()->lockHero();
    m_unlockTimer = kTeamWaitSeconds;
    checkTeamMember();
    if (!doTransmitNow()) {
        scheduleOnce(kTeamWaitSeconds, [this] { doTeamTransmit(); });
        hideTeamTips();
    }
}

bool LandTransmit::doTransmitNow() const {
    const bool gathered = std::ranges::all_of(teammatesHere(), [this](LandPlayer* mate) { return waitsHere(mate); });
    if (gathered) {
        sendMsg();
    }
    return gathered;
}

// Where the team waits at different portals, the captain's decides.
void LandTransmit::doTeamTransmit() const {
    const bool divided = std::ranges::any_of(teammatesHere(), [this](LandPlayer* teammate) {
        return teammate->getWaitingPortal() != kNoPortal && !waitsHere(teammate);
    });
    if (!divided || LogicHeroData::hero()->getTeamRole() == TeamRole::Captain) {
        sendMsg();
    }
}

void LandTransmit::showTeamTips() {
    if (LogicHeroData::hero()->getWaitingPortal() == kNoPortal) {
        GlobalEventSet::getSingleton()->fireEvent(GlobalEventSet::kShowTeamTip);
    }
}

void LandTransmit::hideTeamTips() {
    GlobalEventSet::getSingleton()->fireEvent(GlobalEventSet::kHideTeamTip);
}
