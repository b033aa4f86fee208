/*
 * Drives the newbie guide as a small state machine over the rows of the guide table. m_targetIndex
 * is the step that should show and m_currentIndex the one shown last; they differ while the target
 * waits for its screen. Scene starts, task events and touches ask for the next step, and a screen
 * that registers lets a waiting target show. Finished steps that are save points write to
 * UserGuideXml, from which checkSkipGuide() and onSceneEnd() resume. resetData() brings everything
 * but the registered screens back to idle.
 */
#include "logic/logicGuide/LogicGuide.h"

#include "data/Tables.h"
#include "data/records/GuideRecords.h"
#include "logic/GlobalEventSet.h"
#include "logic/logicBattle/LogicBattle.h"
#include "logic/logicBattle/LogicBattleAI.h"
#include "logic/logicGuide/IGuideComponent.h"
#include "logic/logicGuide/UserGuideXml.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicLogin/LogicLogin.h"
#include "logic/logicMap/LogicMap.h"
#include "logic/logicModuleToggle/LogicModuleToggle.h"
#include "logic/logicTask/CTask.h"
#include "logic/logicTask/LogicTask.h"
#include "scene/ModuleBase.h"
#include "scene/ModuleManager.h"
#include "util/StringUtil.h"
#include "util/TimeUtil.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Maps the names used in the table's events column to event ids. The array size must equal the
// number of entries: a larger one would leave a null name, from which init() would build a
// std::string. kGuideFinished has no name, since onGuideFinish() fires it directly.
constexpr std::array<std::pair<const char*, LogicGuide::Event>, 26> kEventNames = {{
    {"Event_Hide_NormalAttack", LogicGuide::kHideNormalAttack},
    {"Event_Show_NormalAttack", LogicGuide::kShowNormalAttack},
    {"Event_Hide_Rudder", LogicGuide::kHideRudder},
    {"Event_Show_Rudder", LogicGuide::kShowRudder},
    {"Event_Hide_First_Skill", LogicGuide::kHideFirstSkill},
    {"Event_Show_First_Skill", LogicGuide::kShowFirstSkill},
    {"Event_Hide_Second_Skill", LogicGuide::kHideSecondSkill},
    {"Event_Show_Second_Skill", LogicGuide::kShowSecondSkill},
    {"Event_Hide_Drug", LogicGuide::kHideDrug},
    {"Event_Expand_Menu", LogicGuide::kExpandMenu},
    {"Event_Shrink_Menu", LogicGuide::kShrinkMenu},
    {"Event_AddBossShip", LogicGuide::kAddBossShip},
    {"Event_BackCamera", LogicGuide::kBackCamera},
    {"Event_SubscriberHeroPos", LogicGuide::kSubscriberHeroPos},
    {"Event_Hide_Misc", LogicGuide::kHideMisc},
    {"Event_DialogPrompt", LogicGuide::kDialogPrompt},
    {"Event_NpcPrompt", LogicGuide::kNpcPrompt},
    {"Event_TransmitPrompt", LogicGuide::kTransmitPrompt},
    {"Event_RemoveLandArrow", LogicGuide::kRemoveLandArrow},
    {"Event_DisableScroll", LogicGuide::kDisableScroll},
    {"Event_EnableScroll", LogicGuide::kEnableScroll},
    {"Event_Backpak_Default_Equip", LogicGuide::kBackpackDefaultEquip},
    {"Event_Twinkle_Skill_One", LogicGuide::kTwinkleSkillOne},
    {"Event_Twinkle_Skill_Two", LogicGuide::kTwinkleSkillTwo},
    {"Event_ReturnTo_MainCity", LogicGuide::kReturnToMainCity},
    {"Event_SkipGuide", LogicGuide::kSkipGuide},
}};

// The tasks whose acceptance, completion and hand-in move the guide on.
constexpr int kGuideTasks[] = {10010, 10020};
// The town where the guide goes on after its first battle.
constexpr int kGuideTownScreenId = 10011;
// Compared as text with a step's event list, so the spelling must match the table's as well as
// kEventNames.
constexpr const char* kBossShipEvent = "Event_AddBossShip";
constexpr const char* kWatchHeroEvent = "Event_SubscriberHeroPos";

std::uint64_t heroRoleId() {
    return LogicHeroData::getSingleton()->roleId;
}

// Each save also stamps the current time, so the span in which progress may be resumed starts
// again.
void saveProgress(int stepId, bool skipped) {
    UserGuideXml* saved = UserGuideXml::getInstance();
    saved->setNodeInfoForKey(heroRoleId(), stepId, skipped);
    saved->flush();
}

// Compares whole names between the semicolons, so a name that merely begins with the one sought
// does not count.
bool firesEvent(const GuideStep& step, std::string_view name) {
    const std::string& events = step.getRow()->events;
    return !isNone(events) && std::ranges::count(StringUtil::splitNonEmpty(events, ";"), name) > 0;
}

} // namespace

void LogicGuide::init() {
    GlobalEventSet* global = GlobalEventSet::getSingleton();
    subscribe(global, GlobalEventSet::kLandSceneStarted, {&LogicGuide::onSceneBegin, this});
    subscribe(global, GlobalEventSet::kLandSceneEnded, {&LogicGuide::onSceneEnd, this});
    for (const int event : {LogicLogin::kDisconnected, LogicLogin::kForcedOffline}) {
        subscribe(LogicLogin::getSingleton(), event, [this] {
            if (m_running) {
                resetData();
            }
        });
    }
    for (const int event : {LogicTask::kAccepted, LogicTask::kFinished, LogicTask::kDone}) {
        subscribe(LogicTask::getSingleton(), event, {&LogicGuide::onTaskEvent, this});
    }
    for (const auto& [name, id] : kEventNames) {
        m_eventTypes.emplace(name, id);
    }
    // The guide starts out idle; checkSkipGuide() decides later whether it runs.
    resetData();
}

void LogicGuide::destory() {
    resetData();
}

// A role saved as skipped gets no guide. With a saved step, the guide resumes if the save is
// recent and its row still exists, and is skipped otherwise. Without one, a hero of level 1 or
// below starts at the first step, and a higher one skips the guide. Every path sends one
// first-enter request, with false just for the guide that starts from the beginning.
void LogicGuide::checkSkipGuide() {
    const std::uint64_t role = heroRoleId();
    const UserGuideXml* saved = UserGuideXml::getInstance();
    m_skipped = saved->getIsSkip(role, false);
    const int savedStepId = saved->getStepId(role, 0);
    LogicLogin* login = LogicLogin::getSingleton();
    if (m_skipped) {
        return login->requestFirstEnter(true);
    }
    if (savedStepId != 0) {
        // Unsigned, so that a saved time after now (a clock turned back) counts as too old as well.
        const std::uint64_t age = TimeUtil::getSystemMilliSecond() - saved->getTime(role);
        const auto* savedRow = findRow<CDatasetNewbie_guideData>(savedStepId);
        // The limit is 259,200,000 ms, and a save of exactly that age is already too old.
        if (age < kResumeMilliseconds && savedRow) {
            setUp();
            // The saved row names the step to go on from, which need not be the saved step itself.
            // Freshly built steps are unregistered, so start() just sets the target, and the step
            // shows when its screen registers.
            start(getStepIndexBySequence(savedRow->resumeStepId));
        } else {
            m_skipped = true;
        }
        return login->requestFirstEnter(true);
    }
    if (LogicHeroData::getSingleton()->getLevel() <= 1) {
        setUp();
        start(0);
        return login->requestFirstEnter(false);
    }
    m_skipped = true;
    login->requestFirstEnter(true);
}

void LogicGuide::setUp() {
    // A second call while the guide runs must not rebuild the steps, or their finished and
    // registered flags would be lost.
    if (m_running) {
        return;
    }
    m_running = true;
    m_skipped = false;
    m_steps.clear();
    for (const CDatasetNewbie_guideData& row : allRows<CDatasetNewbie_guideData>()) {
        m_steps.emplace_back(&row);
    }
}

void LogicGuide::nextStep(int index) {
    if (!m_skipped && m_running) {
        nextStep_impl(index);
    }
}

void LogicGuide::nextStepFrom(int index) {
    const GuideStep* step = getCurrentStep();
    // The index tells which step the touch was meant for. A step that is finished stays current
    // while the next one waits for its screen, so the index alone would let a late touch through.
    if (step && m_currentIndex == index && !step->finished) {
        nextStep(kNextStep);
    }
}

const GuideStep* LogicGuide::getCurrentStep() const {
    return m_currentIndex >= 0 && m_currentIndex < static_cast<int>(m_steps.size()) ? &m_steps[m_currentIndex]
                                                                                    : nullptr;
}

bool LogicGuide::isWatchingTheHero() const {
    const GuideStep* step = getCurrentStep();
    return m_running && step && !step->finished && firesEvent(*step, kWatchHeroEvent);
}

// Sets the target, finishes the current step, and shows the target if its screen is registered.
// Otherwise the target waits, and registerComponent() comes back here. With step 4 current,
// kNextStep makes 5 the target; if 5 has to wait, another kNextStep counts from 4 again and gives
// 5, so repeated calls skip nothing.
void LogicGuide::nextStep_impl(int index) {
    // Before any step has shown, "the next one" is the one that the guide was started at, which waits for its screen:
    // counting on from no step would send a resumed guide back to its first.
    if (index >= 0) {
        m_targetIndex = index;
    } else if (m_currentIndex >= 0) {
        m_targetIndex = m_currentIndex + 1;
    }
    // Showing the current step again does not finish it.
    if (m_targetIndex > 0 && m_targetIndex != m_currentIndex && getCurrentStep()) {
        finishStep(m_steps[m_currentIndex]);
    }
    // With 12 steps, going on from index 11 gives 12 and ends the guide. The last step has been
    // finished just above, so its progress is saved before the end is.
    if (m_targetIndex >= static_cast<int>(m_steps.size())) {
        return onGuideFinish();
    }
    if (m_targetIndex >= 0 && m_steps[m_targetIndex].registered) {
        showScreenMask(m_targetIndex);
    }
}

void LogicGuide::finishStep(GuideStep& step) {
    // Several calls may reach a step that is already finished while its successor waits; the work
    // below is done for the first one alone.
    if (std::exchange(step.finished, true)) {
        return;
    }
    if (ModuleBase* overlay = ModuleManager::getSingleton()->findModule(MODULE_GUIDE)) {
        overlay->hide();
    }
    m_overlayShown = false;
    // Other rows leave the file as it is, so a restart goes back to the last save point.
    if (step.getRow()->resumeStepId > 0) {
        saveProgress(step.getStepId(), false);
    }
}

void LogicGuide::showScreenMask(int index) {
    // Both members are set before show(), because a listener to the step's events may call
    // nextStep(), which counts on from m_currentIndex. A story step has no overlay and so does not
    // block input.
    m_currentIndex = index;
    m_overlayShown = !m_steps[index].isStory();
    // The events may move the guide on at once; the step is shown all the same.
    m_steps[index].show();
}

void LogicGuide::onGuideFinish() {
    if (m_running) {
        resetData();
    }
    m_skipped = true;
    // Keeps the saved step id and sets the skip flag, which checkSkipGuide() reads before it looks
    // at the step.
    saveProgress(UserGuideXml::kKeepStep, true);
    LogicModuleToggle* toggles = LogicModuleToggle::getSingleton();
    toggles->configSlot();
    toggles->fireEvent(LogicModuleToggle::kSlotsChanged);
    fireEvent(kGuideFinished);
}

// For a running guide this also saves the skip and fires kGuideFinished before the three events
// below. For one that is not running, just these events go out.
void LogicGuide::skipGuide() {
    m_skipped = true;
    if (m_running) {
        onGuideFinish();
    }
    for (const int event : {kRemoveLandArrow, kEnableScroll, kSkipGuide}) {
        fireEvent(event);
    }
}

void LogicGuide::uninstall() {
    if (m_running) {
        resetData();
    }
}

void LogicGuide::resetData() {
    if (m_running) {
        // The overlay's steps pause the monsters; nothing else will set them going again.
        LogicBattleAI::getSingleton()->aiPaused = false;
    }
    // Idle counts as skipped; setUp() turns this off again.
    m_skipped = true;
    m_currentIndex = -1;
    m_targetIndex = 0;
    m_running = false;
    m_overlayShown = false;
    // Pointers obtained from getCurrentStep() are invalid from here on.
    m_steps.clear();
    holdBattleMessages(false);
    // The module manager may not exist when the game is being torn down, so it is asked for only
    // if it does.
    if (ModuleManager::exists()) {
        ModuleManager::getSingleton()->closeModule(MODULE_GUIDE);
    }
}

void LogicGuide::holdBattleMessages(bool hold) {
    // A release is passed on only when the guide itself set the hold, so that resetData(), which
    // always asks for one, leaves other holds alone.
    if (hold || std::exchange(m_holdingBattle, false)) {
        LogicBattle::getSingleton()->setHold(hold);
    }
    m_holdingBattle = hold;
}

void LogicGuide::registerComponent(IGuideComponent* component) {
    if (!component) {
        return;
    }
    // A screen that registers again is listed once and moves to the end, as the newest.
    std::erase(m_components, component);
    m_components.push_back(component);
    if (!m_running) {
        return;
    }
    const std::string name = component->getInstanceName();
    // Marks every unfinished step of this screen, not just the target, so that later steps on it
    // can show without another registration.
    for (GuideStep& step : m_steps) {
        if (!step.finished && step.getRow()->screenName == name) {
            step.registered = true;
        }
    }
    if (m_targetIndex >= 0 && m_targetIndex < static_cast<int>(m_steps.size())) {
        const GuideStep& target = m_steps[m_targetIndex];
        if (!target.finished && target.getRow()->screenName == name) {
            // Passing the index instead of kNextStep keeps the guide from counting on. If the
            // target is also the current step, it is shown again without being finished.
            nextStep_impl(m_targetIndex);
        }
    }
}

void LogicGuide::unRegisterComponent(IGuideComponent* component) {
    if (!component) {
        return;
    }
    std::erase(m_components, component);
    // getInstanceName() is pure virtual in the interface, so a screen must unregister while its
    // own class is still intact, not from the base's destructor.
    const std::string name = component->getInstanceName();
    for (GuideStep& step : m_steps) {
        if (step.getRow()->screenName == name) {
            step.registered = false;
        }
    }
}

IGuideComponent* LogicGuide::findComponent(std::string_view name) const {
    // Searches from the newest to the oldest, so a later screen hides an earlier one of the same
    // name.
    const auto found = std::ranges::find_if(m_components.rbegin(), m_components.rend(), [name](const auto* component) {
        return component->getInstanceName() == name;
    });
    return found == m_components.rend() ? nullptr : *found;
}

void LogicGuide::fireEvent_String(std::string_view name) {
    // A name that is not in kEventNames is passed over without effect.
    if (const std::optional<int> id = getEventType(name)) {
        fireEvent(*id);
    }
}

std::optional<int> LogicGuide::getEventType(std::string_view name) const {
    const auto found = m_eventTypes.find(name);
    return found == m_eventTypes.end() ? std::nullopt : std::optional<int>(found->second);
}

// Turns a row id into a position in table order: with ids 10, 20 and 30, id 20 gives 1.
int LogicGuide::getStepIndexBySequence(int stepId) const {
    const auto found = std::ranges::find(m_steps, stepId, &GuideStep::getStepId);
    return found == m_steps.end() ? 0 : static_cast<int>(found - m_steps.begin());
}

void LogicGuide::onSceneBegin() {
    if (!m_running || m_skipped) {
        return;
    }
    const int screen = LogicMap::getSingleton()->getScreenId();
    if (screen == LogicMap::kGuideScreenId) {
        // The monsters wait for the boss's ship, which lets them in when it lands.
        const int next = m_currentIndex + 1;
        if (next < static_cast<int>(m_steps.size()) && firesEvent(m_steps[next], kBossShipEvent)) {
            // The hold comes before nextStep(), which may show the step and fire the ship's event
            // at once.
            holdBattleMessages(true);
        }
        nextStep(kNextStep);
    } else if (screen == kGuideTownScreenId) {
        nextStep(kNextStep);
    }
}

void LogicGuide::onSceneEnd() {
    if (!LogicMap::getSingleton()->isInCity() || !m_running || m_skipped) {
        return;
    }
    // Back in town from the guide's fight, won, lost or left: the guide goes on where a restart would, and before its
    // first save point as from that one, never at a step of the fight that is gone.
    const int saved = UserGuideXml::getInstance()->getStepId(heroRoleId(), 0);
    resumeAt(saved != 0 ? saved : firstSavePoint());
}

int LogicGuide::firstSavePoint() const {
    const auto found =
        std::ranges::find_if(m_steps, [](const GuideStep& step) { return step.getRow()->resumeStepId > 0; });
    return found == m_steps.end() ? 0 : found->getStepId();
}

void LogicGuide::resumeAt(int savedStepId) {
    const auto* saved = findRow<CDatasetNewbie_guideData>(savedStepId);
    // Checked before anything is reset, so a guide with nothing to resume is left as it was.
    if (!saved || saved->resumeStepId <= 0) {
        return;
    }
    // setUp() does nothing while the guide runs, so the reset has to come first. The row belongs
    // to the table, not to m_steps, and is still valid afterwards.
    resetData();
    setUp();
    start(getStepIndexBySequence(saved->resumeStepId));
}

void LogicGuide::onTaskEvent(const EventTask& event) {
    if (event.task && std::ranges::count(kGuideTasks, event.task->getTaskId()) > 0) {
        // Acceptance, completion and hand-in each ask for one step; nextStep() ignores them unless
        // the guide runs.
        nextStep(kNextStep);
    }
}
