/*
 * Draws a task list on demand from LogicTask and, above it, rows whose look depends on the hero's
 * level, appraisal flags and last sign-in. Taps send messages, submit or follow a task, or lead to
 * another window; the rows change when LogicTask or LogicAttrib reports a change. updateTopRows
 * also sets the height of the list, so the space of a hidden row goes to the tasks.
 */
#include "game/reward/Liveness.h"

#include "app/DisplayManager.h"
#include "app/GameConfig.h"
#include "app/ui/custom/BlinkBox.h"
#include "data/records/TaskRecords.h"
#include "logic/logicHero/LogicAttrib.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicProp/PropUtil.h"
#include "logic/logicReward/LogicLinkOffer.h"
#include "logic/logicReward/LogicOnlineReward.h"
#include "logic/logicTask/CTask.h"
#include "logic/logicTask/LogicTask.h"
#include "net/Connection.h"
#include "net/messages/RoleMessages.h"
#include "platform/WebHelper.h"

// A favour that is done once, and then rewarded once.
struct AppraisalRow {
    // The view that holds the row. showAppraisal hides or shows it as a whole and looks up the
    // other ids inside it.
    int group;
    int progress;
    int doButton;
    int claimButton;
    // A bit of the hero's appraiseFlags, and also what is sent when the page is opened.
    AppraiseFlag done;
    // Once this bit is set the row is hidden. The same value is sent to ask for the reward.
    AppraiseFlag claimed;
    // Below this hero level the row is not shown.
    int minLevel;
};

namespace {

constexpr int kLayout = 10000165;
constexpr int kTaskLayout = 10000166;

enum ViewId {
    kTasks = 2,
    kClose = 3,
    kRatingHighlight = 9,
    kSignInProgress = 10,
    kSignIn = 11,
    kSignedIn = 12,
    kOfferRow = 1000,
    kOpenOffer = 1001,
};
enum TaskViewId {
    kName = 1,
    kObjective = 2,
    kRewardIcon = 3,
    kRewardAmount = 4,
    kClaim = 6,
    kGo = 7,
    kClaimed = 8,
    kStripe = 9
};

constexpr AppraisalRow kRating{.group = 7,
                               .progress = 5,
                               .doButton = 6,
                               .claimButton = 8,
                               .done = kAppraiseRated,
                               .claimed = kAppraiseRatingRewardTaken,
                               .minLevel = 11};
constexpr AppraisalRow kSharing{.group = 2000,
                                .progress = 2001,
                                .doButton = 2003,
                                .claimButton = 2002,
                                .done = kAppraiseShared,
                                .claimed = kAppraiseSharingRewardTaken,
                                .minLevel = 20};

constexpr float kFullListHeight = 385;
constexpr float kTopRowHeight = 95;
constexpr engine::Color3B kDoneColor{0x2E, 0xED, 0x40};
constexpr const char* kDoneProgress = "1/1";

const ModuleRegistration<Liveness> registration(MODULE_LIVENESS);

bool hasFlag(AppraiseFlag flag) {
    return (LogicHeroData::getSingleton()->appraiseFlags & flag) != 0;
}

// Asked for at every read, since the module rebuilds the list only then.
const LogicTask::TaskList& chores() {
    return LogicTask::getSingleton()->QueryTask(kQueryLiveness);
}

// Shows a single reward, the first found in the order gold, diamonds, gift gold, first prop: a
// task that pays both 100 gold and a prop shows only the gold. Without any of them the icon and
// amount are cleared, since the row may have shown another task before.
void showReward(Views row, const CDatasetTask_rewardData* reward) {
    const auto show = [&](const std::string& icon, const std::string& amount) {
        row.setImage(kRewardIcon, icon);
        row.setText(kRewardAmount, amount);
    };
    if (reward && reward->gold > 0) {
        show("qmgui/icon/02.png", std::to_string(reward->gold));
    } else if (reward && reward->diamonds > 0) {
        show("qmgui/icon/01.png", std::to_string(reward->diamonds));
    } else if (reward && reward->giftGold > 0) {
        show("qmgui/icon/03.png", std::to_string(reward->giftGold));
    } else if (reward && reward->props[0].kind != kPropsNone) {
        const PropStack& prop = reward->props[0];
        show(PropUtil::getPropIconPath(prop.kind, prop.typeId), "x" + std::to_string(prop.count));
    } else {
        show("", "");
    }
}

} // namespace

Liveness::Liveness() : GameWindow(kLayout) {
    closeOnTap(kClose);
    bindAppraisal(kRating, WebHelper::OpenMarket);
    bindAppraisal(kSharing, WebHelper::PostFacebook);
    onTap(kSignIn, [this] { leaveFor(MODULE_DAILY_SIGN_IN); });
    onTap(kSignedIn, [this] { leaveFor(MODULE_DAILY_SIGN_IN); });
    onTap(kOpenOffer, [this] { leaveFor(MODULE_LINKOFFER); });
    setItems(
        kTasks, kTaskLayout, [] { return static_cast<int>(chores().size()); },
        [this](Views row, int index) { fillTask(row, index); });

    subscribe(LogicTask::getSingleton(), LogicTask::kTaskChanged, [this] { refreshList(kTasks); });
    subscribe(LogicTask::getSingleton(), LogicTask::kLivenessChanged, [this] { refreshList(kTasks); });
    subscribe(LogicAttrib::getSingleton(), kAttrAppraiseFlags, {&Liveness::updateTopRows, this});
    subscribe(LogicAttrib::getSingleton(), kAttrLastSignInTime, {&Liveness::updateSignInRow, this});
    // The subscriptions report later changes only, so the first state is filled in by hand.
    updateTopRows();
    updateSignInRow();
}

void Liveness::leaveFor(ModuleID window) {
    open(window);
    close();
}

void Liveness::bindAppraisal(const AppraisalRow& row, void (*openPage)()) const {
    // The row is captured by reference, so it must outlive the window. kRating and kSharing do,
    // being constants of this file.
    onTap(row.doButton, [&row, openPage] {
        // The page sends the game to the background, where no frame would send it.
        Connection::getInstance()->sendMsg(MSG_SET_APPRAISE_STAR{.flag = row.done});
        Connection::getInstance()->flush();
        openPage();
    });
    onTap(row.claimButton,
          [&row] { Connection::getInstance()->sendMsg(MSG_RECEIVE_APPRAISE_STAR_REWARD{.flag = row.claimed}); });
}

bool Liveness::showAppraisal(const AppraisalRow& row, bool offered) const {
    const bool shown = offered && !hasFlag(row.claimed) && LogicHeroData::getSingleton()->getLevel() >= row.minLevel;
    setVisible(row.group, shown);
    // Only the finished state is written here; until the flag is set the row keeps the look its
    // layout gives it.
    if (shown && hasFlag(row.done)) {
        const Views views = child(row.group);
        views.setText(row.progress, kDoneProgress);
        views.setTextColor(row.progress, kDoneColor);
        views.setVisible(row.doButton, false);
        views.setVisible(row.claimButton, true);
    }
    return shown;
}

void Liveness::updateTopRows() const {
    const bool rating = showAppraisal(kRating, GameConfig::isOpenStarRating);
    const bool sharing = showAppraisal(kSharing, true);
    const bool offer = !LogicLinkOffer::getSingleton()->isTargetAppInstalled();
    setVisible(kOfferRow, offer);
    // Twinkles only while the rating row is shown and still to be done, and stops when the favour
    // is done or the row goes.
    if (rating && !hasFlag(kAppraiseRated)) {
        get<BlinkBox>(kRatingHighlight)->makeTwinkle(BlinkBox::kFrame);
    } else {
        get<BlinkBox>(kRatingHighlight)->stopTwinKle();
    }

    // The three flags add up to the number of optional rows shown. With one row the list gets 385
    // - 95 = 290 units, with all three 100, before scaling to the display. The new height needs a
    // layout pass to take effect.
    View* list = get(kTasks);
    list->getLayoutParams().height =
        (kFullListHeight - kTopRowHeight * static_cast<float>(rating + sharing + offer)) * displayScale();
    list->requestLayout(true);
}

void Liveness::updateSignInRow() const {
    const bool done = LogicOnlineReward::hasSignedToday();
    if (done) {
        setText(kSignInProgress, kDoneProgress);
    }
    setTextColor(kSignInProgress, done ? kDoneColor : engine::kWhite);
    setVisible(kSignIn, !done);
    setVisible(kSignedIn, done);
}

void Liveness::fillTask(Views row, int index) {
    CTask& task = *chores()[index];
    // kTaskDone is a task whose reward still waits to be claimed, kTaskFinished one whose reward
    // has been taken. With neither, the button that leads to the task is shown.
    const bool done = task.isTaskStatus(kTaskDone);
    const bool claimed = task.isTaskStatus(kTaskFinished);
    row.setVisible(kStripe, index % 2 == 1);
    row.setText(kName, task.getTaskName());
    row.setText(kObjective, task.getTaskStatusDes());
    row.setTextColor(kObjective, done || claimed ? kDoneColor : engine::kWhite);
    showReward(row, task.getTaskPay());
    row.setVisible(kClaim, done);
    row.setVisible(kClaimed, claimed);
    row.setVisible(kGo, !done && !claimed);
    // Both handlers are bound anew at each fill, so a reused row acts on the index it shows now.
    row.onTap(kClaim, [index] { LogicTask::getSingleton()->operateTask(kQueryLiveness, kOperateSubmit, index); });
    row.onTap(kGo, [this, index] {
        // The list may have become shorter since the row was filled, so the index is checked
        // against the current one. The window closes only if autoNext returns true.
        if (index < std::ssize(chores()) && chores()[index]->autoNext(true)) {
            close();
        }
    });
}
