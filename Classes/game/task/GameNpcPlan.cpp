/*
 * Shows an NPC's speech above its tasks and a possible facility row, and leads the player through
 * the dialogue of a tapped task. m_chosenTaskId sets the mode: at 0 the list offers the rows,
 * otherwise it holds the player's reply alone. onRowTapped passes each tap to choose, answer or
 * openFacility, and answer either shows further lines or sends the request that fits the task's
 * status and closes. The rows depend on m_npcId, which initNpcInfo sets.
 */
#include "game/task/GameNpcPlan.h"

#include "app/DisplayManager.h"
#include "app/ui/custom/BlinkBox.h"
#include "app/ui/widget/NodeHostView.h"
#include "battle/BattleEntity.h"
#include "battle/action/AnimAction.h"
#include "data/Tables.h"
#include "data/records/WorldRecords.h"
#include "game/common/Hints.h"
#include "game/npcshop/NpcShop.h"
#include "logic/logicGuide/LogicGuide.h"
#include "logic/logicMap/LogicCity.h"
#include "logic/logicTask/LogicTask.h"
#include "scene/ModuleRegistry.h"
#include "util/SoundManager.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr int kLayout = 10000139;
constexpr int kRowLayout = 10000140;
enum ViewId { kPortrait = 1, kName = 2, kSpeech = 3, kList = 4, kClose = 5, kListBox = 6 };
enum RowViewId { kRowBackground = 99, kRowText = 100, kTaskMark = 101, kHighlight = 110 };

constexpr int kRowSound = 57;
constexpr std::string_view kTaskRowLook = "9patch:qmgui/theme/button_slate.png";
constexpr std::string_view kFacilityRowLook = "9patch:qmgui/btn/03_1.png";
constexpr const char* kSpeechColor = "||ffffff||";
constexpr float kShortListMargin = 45;
constexpr float kPortraitScale = 1.2f;
constexpr engine::Point kPortraitOffset{25, 20};

LogicTask& tasks() {
    return *LogicTask::getSingleton();
}

const ModuleRegistration<GameNpcPlan> registration(MODULE_NPCTASK);

} // namespace

GameNpcPlan::GameNpcPlan() : GameWindow(kLayout) {
    onTap(kClose, [this] { onBackKeyClose(); });
    setItems(
        kList, kRowLayout, [this] { return rowCount(); }, [this](Views row, int i) { fillRow(row, i); });
    get(kList)->getNode()->setClipEnabled(false);
    onItemTap(kList, [this](int position) { onRowTapped(position); });
    subscribe(&tasks(), LogicTask::kAcceptedChanged, {&GameNpcPlan::onTaskChange, this});
}

// The guide was given this window in onOpen and has to let go of it before the pointer dangles.
GameNpcPlan::~GameNpcPlan() {
    LogicGuide::getSingleton()->unRegisterComponent(this);
}

void GameNpcPlan::onOpen() {
    GameWindow::onOpen();
    LogicGuide::getSingleton()->registerComponent(this);
}

// Naming the NPC already shown, with no task chosen, leaves speech and rows alone and only works
// out the margin again. With a task chosen, the same id returns the window to the list of rows.
void GameNpcPlan::initNpcInfo(int npcId) {
    // A window that is still closing is opened again as it was, in the last line of its dialogue.
    const bool startsAnew = npcId > 0 && (npcId != m_npcId || m_chosenTaskId != 0);
    m_npcId = npcId;
    if (startsAnew) {
        m_rewardPanel.retract();
        m_chosenTaskId = 0;
        const auto npc = LogicCity::getNpcDialogByNpcID(npcId);
        setText(kName, npc.name);
        if (!npc.dialog.empty()) {
            setText(kSpeech, kSpeechColor + npc.dialog);
        }
        initNpcPic();
        refreshList(kList);
    }
    View* listBox = get(kListBox);
    // The list moves up only when it has both tasks and a facility row. With one kind or neither
    // it is set lower by 45 units, scaled to the display.
    listBox->getLayoutParams().margin.top = taskCount() > 0 && hasFacility() ? 0 : kShortListMargin * displayScale();
    listBox->requestLayout(true);
}

void GameNpcPlan::initNpcPic() {
    const auto* npc = findRow<CDatasetNpcData>(m_npcId);
    auto* host = get<NodeHostView>(kPortrait);
    if (!npc || !host) {
        return;
    }
    const auto figure = BattleEntity::create();
    figure->runAction(AnimAction::createLoopCActionByActionID(npc->actionId));
    figure->setScale(kPortraitScale);
    // The host is measured in display pixels, so the point is divided by the display scale before
    // the unscaled offset is added. A host 200 wide at scale 2 puts the figure at x = 100 / 2 + 25
    // = 75.
    const engine::Point footing(host->getWidth() / 2, host->getHeight() * figure->getAnchorPoint().y);
    figure->setPosition(footing / displayScale() + kPortraitOffset);
    host->setContent(figure);
}

// Rewinds the dialogues of this NPC's tasks, so that one broken off halfway starts from its first
// line next time. The close button takes this path too.
bool GameNpcPlan::onBackKeyClose() {
    for (CTask* task : tasks().QueryTaskByNpc(m_npcId)) {
        task->initDialogIndex();
    }
    close();
    return true;
}

void GameNpcPlan::onTaskChange() {
    refreshList(kList);
}

// Rows

int GameNpcPlan::taskCount() const {
    return static_cast<int>(tasks().QueryTaskByNpc(m_npcId).size());
}

bool GameNpcPlan::hasFacility() const {
    return LogicCity::isNpcShop(m_npcId) || LogicCity::isAuction(m_npcId) || LogicCity::isNpcPostOffice(m_npcId);
}

// Tasks come first and the facility last. Three tasks and a shop make four rows, and position 3 is
// the shop, for which taskAt returns null. During a dialogue the reply is the only row.
int GameNpcPlan::rowCount() const {
    return m_chosenTaskId != 0 ? 1 : taskCount() + (hasFacility() ? 1 : 0);
}

CTask* GameNpcPlan::taskAt(int position) const {
    const auto& list = tasks().QueryTaskByNpc(m_npcId);
    return position < std::ssize(list) ? list[position] : nullptr;
}

// Looks the task up by id at each tap, because the list may have changed since it was chosen. If
// the task has left the list the result is null, and the tap has no effect beyond its sound.
CTask* GameNpcPlan::chosenTask() const {
    const auto& list = tasks().QueryTaskByNpc(m_npcId);
    const auto found = std::ranges::find(list, m_chosenTaskId, &CTask::getTaskId);
    return found != list.end() ? *found : nullptr;
}

void GameNpcPlan::fillRow(Views row, int position) const {
    const bool inDialogue = m_chosenTaskId != 0;
    const CTask* task = inDialogue ? nullptr : taskAt(position);
    if (task) {
        // Only the kinds of task that the log lists are named.
        const bool named = task->getTaskType() >= kTaskMain && task->getTaskType() <= kTaskReward;
        row.setText(kRowText, named ? task->getTaskName() : "");
    } else {
        row.setText(kRowText, inDialogue ? m_playerLine : LogicCity::getNpcFacilityName(m_npcId));
    }
    row.setBackground(kRowBackground, task || inDialogue ? kTaskRowLook : kFacilityRowLook);
    row.setVisible(kTaskMark, task != nullptr);
    // While the guide is running, task rows and the reply twinkle, but the facility row does not.
    setTwinkling(row.get<BlinkBox>(kHighlight), (task || inDialogue) && LogicGuide::getSingleton()->isRunning(),
                 BlinkBox::kFrame | BlinkBox::kSparks);
}

// Taps

void GameNpcPlan::onRowTapped(int position) {
    // Taps are dropped without a sound while the reward panel is moving, so the mode cannot change
    // by a tap during its motion.
    if (m_rewardPanel.isMoving()) {
        return;
    }
    SoundManager::instance()->playEffectByID(kRowSound);
    if (m_chosenTaskId != 0) {
        if (CTask* task = chosenTask()) {
            answer(*task);
        }
    } else if (CTask* task = taskAt(position)) {
        choose(*task);
    } else if (hasFacility()) {
        openFacility();
    }
}

// The id is set before showNextLines refreshes the list, since row count and row text both depend
// on it. Rewinding comes before the first lines are fetched.
void GameNpcPlan::choose(CTask& task) {
    m_chosenTaskId = task.getTaskId();
    task.initDialogIndex();
    showNextLines(task);
    m_rewardPanel.initTaskReward(task.getTaskPay());
}

// Not part of filling the row, which any layout pass may repeat.
void GameNpcPlan::showNextLines(CTask& task) {
    const bool mainLine = task.isTaskType(kTaskMain);
    m_playerLine = task.getPlayerDialog(task.getTaskStatus(), mainLine);
    // An empty line leaves the previous speech standing while the player's reply still changes.
    if (const std::string line = task.getNpcDialog(task.getTaskStatus(), mainLine); !line.empty()) {
        setText(kSpeech, kSpeechColor + line);
    }
    refreshList(kList);
}

// A task under way or done is settled by a single tap. Any other steps through its dialogue: with
// a count of 3, an index of 0 to 2 shows further lines and an index of 3 accepts the task. The
// guide moves on after accepting or submitting, not after talking.
void GameNpcPlan::answer(CTask& task) {
    if (task.isTaskStatus(kTaskUnderWay)) {
        tasks().sendTalkNpc(&task, m_npcId);
    } else if (task.isTaskStatus(kTaskDone)) {
        tasks().sendSubmitTask(&task);
        LogicGuide::getSingleton()->nextStep();
    } else if (task.getNpcDialogIndex() >= task.getNpcDialogCount()) {
        tasks().sendAcceptTask(&task);
        task.initDialogIndex();
        LogicGuide::getSingleton()->nextStep();
    } else {
        showNextLines(task);
        return;
    }
    close();
}

// Called only when hasFacility holds, so the last branch is the post office. An NPC that is both
// auction and shop opens the auction, as that is tested first.
void GameNpcPlan::openFacility() {
    if (LogicCity::isAuction(m_npcId)) {
        open(MODULE_AUCTION);
    } else if (LogicCity::isNpcShop(m_npcId)) {
        NpcShop::openFor(m_npcId);
    } else {
        open(MODULE_MAIL);
    }
    close();
}
