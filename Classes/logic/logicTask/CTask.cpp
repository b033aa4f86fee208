/*
 * Reads a task's state out of one packed number from the server and joins it with the table rows
 * for the same task id. Status and counters are unpacked from m_data on each call, so they can't
 * drift apart. New data enters through setTaskData, which on request passes a change of status to
 * toStatus and from there to LogicTask's lists, events and theatres. The texts, the time limit and
 * the navigation are worked out from the status and the kind of target. Navigation asks for an NPC
 * first and turns to the objective when there is none.
 */
#include "logic/logicTask/CTask.h"

#include "data/Tables.h"
#include "data/TaskRules.h"
#include "data/records/MonsterRecords.h"
#include "data/records/WorldRecords.h"
#include "game/activity/ActivityView.h"
#include "logic/logicArea/LogicArea.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicMap/LogicAutoRun.h"
#include "logic/logicMap/LogicMap.h"
#include "logic/logicModuleToggle/LogicModuleToggle.h"
#include "logic/logicSkillMgr/LogicSkillPlayer.h"
#include "logic/logicTask/LogicTask.h"
#include "scene/ModuleBase.h"
#include "scene/ModuleManager.h"
#include "util/CommonTexts.h"

#include <fmt/format.h>
#include <tuple>

using namespace task_rules;

namespace {

enum Text {
    kFirstHintText = 10060,
    kSecondHintText = 10061,
    kStarsText = 40189,
    kTimeLimitText = 40190,
    kAnyAreaText = 40250,
};
constexpr int kLevelTooLowTip = 2003;

constexpr int kFirstActivityArea = 50000;
constexpr int kLastActivityArea = 59999;

LogicTask& logic() {
    return *LogicTask::getSingleton();
}

std::string taskText(int id) {
    const auto* row = findRow<CDatasetTask_info_textData>(id);
    return row ? row->text : "";
}

template <class Record>
std::string nameOf(int id) {
    const auto* row = findRow<Record>(id);
    return row ? row->name : "";
}

// Rests on the order of TASK_TARGET_TYPE, as the other range checks here do: a kind added between
// the two ends joins the group.
bool liesInArea(TASK_TARGET_TYPE kind) {
    return (kind >= kTargetKill && kind <= kTargetClearAreaTimes) || kind == kTargetTimedArea;
}

bool isArenaGoal(TASK_TARGET_TYPE kind) {
    return kind >= kTargetArenaScore && kind <= kTargetArenaStreak;
}

// Met in one go, with nothing to count.
bool isSingleDeed(TASK_TARGET_TYPE kind) {
    return kind == kTargetClearAreaTimed || kind == kTargetClearArea ||
           (kind >= kTargetReachScreen && kind <= kTargetUpgradeSkill) ||
           (kind > kTargetWorldCount && kind <= kTargetTimedArea);
}

// These kinds keep their count in the first small counter of the data, the others in the whole
// progress value. The arena score lies inside the range but is read as whole progress, hence the
// exception.
bool countsInOneByte(TASK_TARGET_TYPE kind) {
    return kind >= kTargetDuelFights && kind <= kTargetArenaStreak && kind != kTargetArenaScore;
}

// Null for an unknown area and for one that no portal leads to.
const CDatasetTransmitData* portalOf(int areaId) {
    const auto* area = findRow<CDatasetAreaData>(areaId);
    return area ? findRowIf<CDatasetTransmitData>([&](const auto& portal) { return portal.leadsTo(*area); }) : nullptr;
}

// For an NPC or a portal, which is `nearby` when it stands in the hero's city.
template <class Place>
CTask::NavigationType navigationTo(const Place* place, CTask::NavigationType nearby) {
    if (!place) {
        return CTask::kNavigateNowhere;
    }
    return LogicMap::areaOf(place->screenId) == LogicMap::getSingleton()->getAreaId() ? nearby
                                                                                      : CTask::kNavigateToOtherCity;
}

// An area without a row skips the level check. True means that the window opened; choosing the
// portal's page in it is an extra that may fail without changing the answer.
bool openActivity(int areaId) {
    const auto* area = findRow<CDatasetAreaData>(areaId);
    if (area && LogicHeroData::getSingleton()->getLevel() < area->minLevel) {
        toastTip(kLevelTooLowTip);
        return false;
    }
    if (!CTask::autoOpenUi(MODULE_ACTIVITY)) {
        return false;
    }
    auto* window = dynamic_cast<ActivityView*>(ModuleManager::getSingleton()->findModule(MODULE_ACTIVITY));
    if (const CDatasetTransmitData* portal = portalOf(areaId); portal && window) {
        window->setIndexByTransmitid(portal->id);
    }
    return true;
}

} // namespace

// The one place that turns an id into a task. Id 0 and ids without a row end here, so the other
// methods can use m_define without a null check.
std::unique_ptr<CTask> CTask::create(std::uint64_t uid, int taskId) {
    const auto* define = taskId != 0 ? findRow<CDatasetTask_base_defineData>(taskId) : nullptr;
    return define ? std::make_unique<CTask>(uid, *define) : nullptr;
}

// Starts as acceptable until setTaskData brings the server's data. The address of the row is kept,
// so the row has to outlive the task.
CTask::CTask(std::uint64_t uid, const CDatasetTask_base_defineData& define)
    : m_data(pack(kTaskAcceptable)), m_uid(uid), m_define(&define) {}

template <class Target>
const Target* CTask::target() const {
    return findRow<Target>(getTaskId());
}

// Status

TASK_STATUS CTask::getTaskStatus() const {
    return statusOf(m_data);
}

bool CTask::isSpecil(TASK_TYPE type) {
    return isSpecial(type);
}

// Data equal to the old is dropped at once, so a repeated message fires no events. Without
// `notify` nothing is marked dirty, and the caller has to see to the lists itself.
void CTask::setTaskData(std::uint32_t data, bool notify) {
    if (data == m_data) {
        return;
    }
    // Has to be read before m_data is overwritten, because the status lives inside it.
    const TASK_STATUS before = getTaskStatus();
    m_data = data;
    if (!notify) {
        return;
    }
    if (!isTaskStatus(before)) {
        // An ordinary task moves between the acceptable and the accepted list with its status, so
        // the list it leaves is told too. A special task stays in the list of its type.
        if (!isTaskSpecial()) {
            logic().updateDirty(getTaskType(), before);
        }
        toStatus(getTaskStatus());
    }
    logic().updateDirtyByTask(*this);
    logic().fireEvent(LogicTask::kTaskChanged);
}

// Runs once for each change of status, with the new data already in place, so listeners that ask
// the task see its new state.
void CTask::toStatus(TASK_STATUS status) {
    LogicTask& tasks = logic();
    if (status == kTaskUnderWay) {
        // The server's task now takes the place of the local one with the same id. The local one
        // goes before the event, so listeners don't meet the task twice.
        if (!isTaskSpecial()) {
            tasks.removeLocalTask(getTaskId());
        }
        tasks.fireEvent(LogicTask::kAccepted, EventTask(this));
        // The value 0 plays no part: checkTheatre ignores it for the accept and finish triggers.
        tasks.checkTheatre(kTriggerAccept, getTaskId(), 0);
    } else if (status == kTaskDone) {
        tasks.fireEvent(LogicTask::kDone, EventTask(this));
        // The hero may already be on the screen where the task is handed in. If not, the next
        // change of scene tries again.
        if (m_define->automatic != 0 && m_define->autoSubmitScreenId != 0) {
            tasks.autoSubmitTask();
        }
        tasks.checkTheatre(kTriggerFinish, getTaskId(), 0);
    } else if (status == kTaskFinished) {
        // Ordinary tasks are remembered as finished, which opens their successors. Special ones
        // are not, since they can come round again.
        if (!isTaskSpecial()) {
            tasks.updateFinishTask(*this);
        }
        tasks.fireEvent(LogicTask::kFinished, EventTask(this));
    }
}

bool CTask::checkAcceptTask() const {
    if (!isTaskStatus(kTaskAcceptable)) {
        return false;
    }
    // A daily or reward task is refused while another of its list is under way or done, so a done
    // one has to be submitted before the next is accepted.
    if (isTaskSpecial() && logic().holdsTaskOf(isTaskType(kTaskDaily) ? kQueryDaily : kQueryReward)) {
        return false;
    }
    return logic().checkAcceptTask(*m_define, true);
}

bool CTask::checkCompleteTask() const {
    return isTaskSpecial() && LogicHeroData::getSingleton()->diamonds >= kFinishDiamonds;
}

// Puts the higher status first by negating it, then the lower type, then the lower id: of two
// tasks with equal status and type, 7 comes before 12.
bool CTask::compareTask(const CTask* a, const CTask* b) {
    const auto order = [](const CTask* task) {
        return std::tuple(-int{task->getTaskStatus()}, task->getTaskType(), task->getTaskId());
    };
    return order(a) < order(b);
}

// Finished tasks sink to the end. If a is finished and b is not, the answer is bOver, which is
// false, so a goes after b. Within each half compareTask decides.
bool CTask::compareLivenessTask(const CTask* a, const CTask* b) {
    const bool aOver = a->getTaskStatus() >= kTaskFinished;
    const bool bOver = b->getTaskStatus() >= kTaskFinished;
    return aOver != bOver ? bOver : compareTask(a, b);
}

// Texts

std::string CTask::getTaskName() const {
    return taskText(m_define->nameTextId);
}

std::string CTask::getTaskResume() const {
    return taskText(m_define->summaryTextId);
}

std::string CTask::getTaskDescription() const {
    return taskText(m_define->descriptionTextId);
}

CTask::NpcNames CTask::getNpcName() const {
    return {nameOf<CDatasetNpcData>(m_define->giverNpcId), nameOf<CDatasetNpcData>(m_define->takerNpcId)};
}

std::string CTask::getTaskStatusDes() const {
    if (isTaskSubType(kTargetKill)) {
        return killText();
    }
    const auto [done, total] = progress();
    // A count outside the range is shown as full: 5 of 3 reads "3/3", and so does a negative
    // count.
    return fmt::format("{}/{}", done < 0 || done > total ? total : done, total);
}

std::string CTask::killText() const {
    std::string text;
    const auto* hunt = target<CDatasetTask_target_areaData>();
    // Counter i belongs to slot i of the row. An empty slot is skipped but still uses up its
    // index, so the third monster reads the third counter even when the second slot is empty.
    for (std::size_t i = 0; hunt && i < hunt->kills.size(); ++i) {
        if (const TaskKill& kill = hunt->kills[i]; kill.enemyId != 0) {
            text += fmt::format("{} {}/{} ", nameOf<CDatasetEnemyData>(kill.enemyId), counterOf(m_data, i), kill.count);
        }
    }
    return text;
}

CTask::Progress CTask::progress() const {
    const TASK_TARGET_TYPE kind = m_define->targetType;
    const bool over = isTaskStatus(kTaskDone) || isTaskStatus(kTaskFinished);
    const Targets targets{target<CDatasetTask_target_worldData>(), target<CDatasetTask_target_areaData>(),
                          target<CDatasetTask_target_arenaData>(), target<CDatasetTask_target_activityData>()};
    // For a talk the progress holds the id of the NPC last visited, not a count. With visits to 12
    // and 15, progress 0 gives 0/2, progress 12 gives 1/2, and a task that is done gives 2/2.
    if (kind == kTargetTalk && targets.world) {
        const auto& [first, second] = targets.world->visits;
        const int total = second.npcId != 0 ? 2 : 1;
        return {over ? total : progressOf(m_data) == first.npcId, total};
    }
    if (const int goal = goalOf(kind, targets); goal != 0) {
        return {countsInOneByte(kind) ? counterOf(m_data, 0) : progressOf(m_data), goal};
    }
    // Without a goal to count up to, a single deed goes from 0/1 straight to 1/1 once the task is
    // done.
    return {over && isSingleDeed(kind), 1};
}

std::string CTask::getTaskAddCondition() const {
    std::string text;
    const auto* stage = target<CDatasetTask_target_areaData>();
    if (stage && stage->timeLimitSeconds != 0) {
        text += clientText(kTimeLimitText, stage->timeLimitSeconds);
    }
    if (stage && stage->requiredGrade != 0) {
        text += clientText(kStarsText, LogicArea::getStar(stage->requiredGrade));
    }
    return text;
}

const CDatasetTask_rewardData* CTask::getTaskPay() const {
    return target<CDatasetTask_rewardData>();
}

// Dialogue

const CDatasetTask_target_worldData* CTask::ownLines(bool talk) const {
    const auto* world = target<CDatasetTask_target_worldData>();
    return talk && isTaskStatus(kTaskUnderWay) && world && world->hasOwnLines == 1 ? world : nullptr;
}

TaskExchange CTask::exchangeFor(TASK_STATUS status, int line) const {
    const auto& offer = m_define->offerLines;
    switch (status) {
    case kTaskAcceptable: return line <= std::ssize(offer) ? offer[line - 1] : TaskExchange{};
    case kTaskUnderWay: return m_define->underWayLines;
    case kTaskDone: return m_define->submitLines;
    default: return {};
    }
}

std::string CTask::getNpcDialog(TASK_STATUS status, bool talk) {
    // Moves on even when no text is found, so the index counts calls and not lines shown.
    ++m_npcDialogIndex;
    if (const auto* world = ownLines(talk)) {
        const auto& [first, second] = world->visits;
        // Progress is 0 until the first visit is made, so any other value picks the lines of the
        // second.
        return status == kTaskUnderWay ? taskText((progressOf(m_data) != 0 ? second : first).lines.npcTextId) : "";
    }
    return taskText(exchangeFor(status, m_npcDialogIndex).npcTextId);
}

std::string CTask::getPlayerDialog(TASK_STATUS status, bool talk) {
    const int line = ++m_playerDialogIndex;
    if (const auto* world = ownLines(talk)) {
        // The caller's status picks the visit. For acceptable it follows the line: call 1 gives
        // the first visit, call 2 the second, call 3 nothing. Done gives the second visit,
        // anything else the first.
        const int visit = status == kTaskAcceptable ? line - 1 : status == kTaskDone;
        return visit < std::ssize(world->visits) ? taskText(world->visits[visit].lines.playerTextId) : "";
    }
    return taskText(exchangeFor(status, line).playerTextId);
}

// Cuts off only the lines at the end that have no text. If just the first and third of four have
// one, the count is 3, and the gap in the middle still counts.
int CTask::getNpcDialogCount() const {
    int count = static_cast<int>(m_define->offerLines.size());
    while (count > 0 && !findRow<CDatasetTask_info_textData>(m_define->offerLines[count - 1].npcTextId)) {
        --count;
    }
    return count;
}

void CTask::initDialogIndex() {
    m_npcDialogIndex = 0;
    m_playerDialogIndex = 0;
}

// Time

int CTask::getTaskTime() const {
    const auto* stage = target<CDatasetTask_target_areaData>();
    if (!stage || !isTaskStatus(kTaskUnderWay)) {
        return 0;
    }
    if (isTaskSubType(kTargetClearAreaTimed) || isTaskSubType(kTargetClearArea)) {
        return stage->timeLimitSeconds;
    }
    return isTaskSubType(kTargetTimedArea) ? stage->timedAreaSeconds : 0;
}

// 0 counts as not started, so the first read loads the full limit. For a task without a limit it
// stays 0.
int CTask::getTime() {
    if (m_time == 0) {
        resetTime();
    }
    return m_time;
}

// Navigation

int CTask::nextNpc() const {
    if (isTaskStatus(kTaskAcceptable)) {
        return m_define->giverNpcId;
    }
    if (isTaskStatus(kTaskDone)) {
        return m_define->takerNpcId;
    }
    const auto* world = target<CDatasetTask_target_worldData>();
    const bool visiting = world && isTaskStatus(kTaskUnderWay) && isTaskSubType(kTargetTalk);
    return visiting ? nextVisit(*world, progressOf(m_data)) : 0;
}

int CTask::targetArea() const {
    const auto* stage = target<CDatasetTask_target_areaData>();
    return stage ? getRealMapid(stage->areaId) : 0;
}

int CTask::targetScreen() const {
    const auto* world = target<CDatasetTask_target_worldData>();
    return world ? world->screenId : 0;
}

bool CTask::isTaskNavigation(int areaId) const {
    if (liesInArea(m_define->targetType)) {
        const auto* stage = target<CDatasetTask_target_areaData>();
        return stage && isMapidMatch(areaId, stage->areaId);
    }
    if (isTaskSubType(kTargetActivityArea)) {
        const auto* activity = target<CDatasetTask_target_activityData>();
        return activity && isMapidMatch(areaId, activity->areaId);
    }
    // Screen 0 means that the row is absent or names no screen, and it must not be matched with an
    // area.
    return isTaskSubType(kTargetReachScreen) && targetScreen() != 0 && LogicMap::areaOf(targetScreen()) == areaId;
}

// Asks in the same order as autoNext: the NPC comes before the objective. An objective whose area
// has no portal leads nowhere, and one whose portal stands in another city leads to that city
// first.
CTask::NavigationType CTask::getNavigationType() const {
    if (const int npcId = nextNpc(); npcId != 0) {
        return navigationTo(findRow<CDatasetNpcData>(npcId), kNavigateToNpc);
    }
    if (!isTaskStatus(kTaskUnderWay)) {
        return kNavigateNowhere;
    }
    const TASK_TARGET_TYPE kind = m_define->targetType;
    if (liesInArea(kind) || kind == kTargetReachScreen) {
        const int areaId = kind == kTargetReachScreen ? LogicMap::areaOf(targetScreen()) : targetArea();
        return navigationTo(portalOf(areaId), kNavigateToPortal);
    }
    const bool inWindow = (kind >= kTargetFirstHint && kind <= kTargetUpgradeSkill) || isArenaGoal(kind);
    return inWindow ? kNavigateToWindow : kNavigateNowhere;
}

bool CTask::autoNext(bool withHints) const {
    if (const int npcId = nextNpc(); npcId > 0) {
        return LogicAutoRun::getSingleton()->autoRunByNpc(npcId);
    }
    return isTaskStatus(kTaskUnderWay) && goToObjective(withHints);
}

// True only when the hero was set on the way or a window was opened, so showing a hint still
// answers false. Without hints the two hint kinds and the skill kinds do nothing.
bool CTask::goToObjective(bool withHints) const {
    const TASK_TARGET_TYPE kind = m_define->targetType;
    if (liesInArea(kind)) {
        return goToArea();
    }
    if (isArenaGoal(kind)) {
        LogicModuleToggle::getSingleton()->openPvpGame();
        return true;
    }
    switch (kind) {
    case kTargetReachScreen: return LogicAutoRun::getSingleton()->autoRunByScrn(targetScreen());
    case kTargetFirstHint:
    case kTargetSecondHint:
        if (withHints) {
            toastText(kind == kTargetFirstHint ? kFirstHintText : kSecondHintText);
        }
        return false;
    case kTargetLearnSkill:
    case kTargetUpgradeSkill: {
        const auto* training = target<CDatasetTask_target_characterData>();
        return withHints && training && LogicSkillPlayer::getSingleton()->doOpenSkillByTask(training->skill);
    }
    case kTargetMallPurchases: return autoOpenUi(MODULE_MALL);
    case kTargetTowerFloors: LogicModuleToggle::getSingleton()->openTower(); return true;
    case kTargetActivityArea: {
        const auto* activity = target<CDatasetTask_target_activityData>();
        return activity && openActivity(activity->areaId);
    }
    default: return false;
    }
}

bool CTask::goToArea() const {
    const int areaId = targetArea();
    // A timed clear goes to the activity window for a liveness task or an area id from 50000 to
    // 59999, both included. Area 50012 opens the window when timed, but is run to when the kind is
    // a plain clear.
    const bool ofActivity = isTaskType(kTaskLiveness) || (areaId >= kFirstActivityArea && areaId <= kLastActivityArea);
    if (isTaskSubType(kTargetClearAreaTimed) && ofActivity) {
        return openActivity(areaId);
    }
    // No particular area is asked for, so there is nowhere to run and the player is told so.
    if (areaId == 0) {
        toastText(kAnyAreaText);
        return false;
    }
    return LogicAutoRun::getSingleton()->autoRunByMapId(areaId);
}

bool CTask::autodoTransmit(int areaId) {
    const auto* portal = portalOf(areaId);
    return portal && LogicMap::getSingleton()->doTransmitEx(portal->id, areaId);
}

bool CTask::autoOpenUi(ModuleID window) {
    return ModuleBase::open(window) != nullptr;
}
