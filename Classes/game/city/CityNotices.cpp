/*
 * Lights the town's notice icons from the state of the logic singletons and handles the taps on
 * them. Events from mail, chat, friends, team and tasks come in through subscriptions; a handler
 * checks whether something is waiting, then lights its icon and may slide it in. Four icons
 * compete for one place, so whichever is lit last is the one seen. When one of them has been dealt
 * with, its handler calls the checks of others, and the order of those calls decides which takes
 * over.
 */
#include "game/city/CityNotices.h"

#include "app/DisplayManager.h"
#include "app/ui/custom/BlinkView.h"
#include "engine/action/Actions.h"
#include "game/city/CornerMarks.h"
#include "game/common/Hints.h"
#include "game/task/GameTaskPlan.h"
#include "logic/logicChat/LogicChat.h"
#include "logic/logicFriend/FriendLogic.h"
#include "logic/logicGuide/LogicBeginner.h"
#include "logic/logicGuide/LogicGuide.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicMail/MailLogic.h"
#include "logic/logicModuleToggle/LogicModuleToggle.h"
#include "logic/logicTeam/LogicTeam.h"
#include "scene/ModuleBase.h"
#include "util/CommonTexts.h"
#include "util/SoundManager.h"

#include <algorithm>
#include <utility>

using namespace city;

namespace {

enum TextId {
    kFriendRequestText = 40135,
    kDeclineText = 50047,
    kAcceptText = 50048,
    kInvitationText = 50088,
    kNoFinishedTaskText = 50131
};
constexpr int kAlreadyInTeamTip = 1133;
constexpr int kNoticeSound = 60;

constexpr int kFirstCompensationLevel = 3;
constexpr float kSlideSeconds = 1;
constexpr ViewId kSharingOnePlace[] = {kUnreadNotice, kChatNotice, kFriendNotice, kTaskNotice};

bool hasUnreadChat() {
    return LogicChat::getSingleton()->bEventPrivateMsg(LogicHeroData::getSingleton()->roleId);
}

} // namespace

CityNotices::CityNotices(Views views) : Views(views) {
    if (const View* mail = get(kUnreadNotice)) {
        // Taken before any slide, since blinkMove shifts the icons; this point is the home that
        // slides end at.
        m_place = mail->getNode()->getPosition();
    }
    for (const ViewId notice :
         {kChatNotice, kTeamNotice, kFriendNotice, kUnreadNotice, kTaskNotice, kCompensationNotice}) {
        setBlinking(notice, false);
    }
    // The order of these steps sets the precedence at the start: chat, friend request, mail, then
    // task, a later one replacing an earlier. With unread mail and a finished task, the task is
    // what shows.
    initSocial();
    initMail();
    onTap(kTeamNotice, [this] { askAboutInvitation(); });
    subscribe(LogicTeam::getSingleton(), LogicTeam::kInvitationsChanged, {&CityNotices::OnBeInviteJoin, this});

    onTap(kTaskNotice, [this] { openFinishedTask(); });
    subscribe(LogicTask::getSingleton(), LogicTask::kTaskChanged, {&CityNotices::onNavigationTask, this});
    recheckTasks();
}

void CityNotices::setBlinking(ViewId notice, bool blinking) const {
    if (auto* icon = get<BlinkView>(notice)) {
        icon->setVisible(blinking, false);
        icon->setBlink(blinking);
    }
}

// Meant for the four notices in kSharingOnePlace; with another id it would darken those four and
// light nothing.
void CityNotices::showAlone(ViewId notice) const {
    for (const ViewId each : kSharingOnePlace) {
        setBlinking(each, each == notice);
    }
}

void CityNotices::blinkMove(ViewId notice) const {
    View* icon = get(notice);
    // The exchange records the notice even when its icon is absent. For mail, mail, chat, mail,
    // the second call returns here and the others slide. A repeat also skips showAlone below, so
    // callers light the icon themselves beforehand.
    if (std::exchange(s_lastSlid, notice) == notice || !icon) {
        return;
    }
    showAlone(notice);
    // The slide starts half the scaled icon width along x from home: a width of 80 at scale 1.5
    // starts 60 away and is 30 away at half time.
    const float distance = icon->getWidth() / 2 * DisplayManager::getInstance()->getScaleX();
    icon->stopAllActions();
    // The home point is copied into the action, which therefore needs nothing from this object
    // while it runs.
    icon->runAction(engine::tween(kSlideSeconds, [distance, home = m_place](engine::Node& node, float t) {
        node.setPosition(home + engine::Point{distance * (1 - t), 0});
    }));
}

// Mail

void CityNotices::initMail() {
    MailLogic* mail = MailLogic::getSingleton();
    onTap(kUnreadNotice, [this] { openMail(); });
    onTap(kCompensationNotice, [this] { askAboutCompensation(); });
    subscribe(mail, MailLogic::kMailArrived, {&CityNotices::onMailInfo, this});
    subscribe(mail, MailLogic::kNoviceGiftArrived, {&CityNotices::onRecvSysMail_NewHandGift, this});
    subscribe(LogicBeginner::getSingleton(), LogicBeginner::kGiftMailHintEnded,
              {&CityNotices::onEventDisableGuideMail, this});
    // The guide's end lays out the slots; a gift's hint held back while it ran is shown then.
    subscribe(LogicModuleToggle::getSingleton(), LogicModuleToggle::kSlotsChanged, [this] { showGiftMailHint(); });
    showGiftMailHint();
    mail->requestMailLoadList();
    // Goes by the mails counted at this moment; those that arrive later are announced through
    // onMailInfo.
    blinkMail();
    blinkCompensate();
}

void CityNotices::blinkMail() const {
    if (countUnreadMails() > 0) {
        showAlone(kUnreadNotice);
    }
}

void CityNotices::onMailInfo() const {
    if (countUnreadMails() > 0) {
        SoundManager::instance()->playEffectByID(kNoticeSound);
        // Needed besides blinkMove, which does nothing if mail was also the last to slide.
        showAlone(kUnreadNotice);
        blinkMove(kUnreadNotice);
    }
}

void CityNotices::onRecvSysMail_NewHandGift() const {
    // The wish is kept in LogicBeginner, not here, so a hint held back by the guide can still be
    // shown at a later kSlotsChanged.
    LogicBeginner::getSingleton()->giftMailHint = true;
    showGiftMailHint();
}

// The guide points at one thing at a time: while it runs, the gift's hint waits.
void CityNotices::showGiftMailHint() const {
    if (LogicBeginner::getSingleton()->giftMailHint && !LogicGuide::getSingleton()->isRunning()) {
        setTwinkling(get<BlinkBox>(kMailHighlight), true);
    }
}

void CityNotices::onEventDisableGuideMail() const {
    setTwinkling(get<BlinkBox>(kMailHighlight), false);
}

void CityNotices::openMail() {
    setBlinking(kUnreadNotice, false);
    ModuleBase::open(MODULE_MAIL);
    // The freed place is offered to chat, friend requests and tasks in turn. Each check lights its
    // icon only if something waits, and the last to do so keeps the place.
    blinkChat();
    blinkBeAdd();
    recheckTasks();
    setTwinkling(get<BlinkBox>(kMailHighlight), false);
}

void CityNotices::blinkCompensate() const {
    // Both conditions must hold: at level 2 a pending compensation stays unannounced, at level 3
    // it blinks.
    setBlinking(kCompensationNotice, MailLogic::getSingleton()->compensatePending &&
                                         LogicHeroData::getSingleton()->getLevel() >= kFirstCompensationLevel);
}

void CityNotices::askAboutCompensation() const {
    // Cleared before the question is answered, so the icon goes out whatever the reply; only the
    // green button sends the request.
    MailLogic::getSingleton()->compensatePending = false;
    setBlinking(kCompensationNotice, false);
    ask({.message = "compensate info",
         .right = {{.action = [] { MailLogic::getSingleton()->requestCompensate(); }, .green = true}}});
}

// Team

void CityNotices::OnBeInviteJoin() const {
    const bool invited = !LogicTeam::getSingleton()->invitations.empty();
    if (invited) {
        SoundManager::instance()->playEffectByID(kNoticeSound);
    }
    setBlinking(kTeamNotice, invited);
}

void CityNotices::askAboutInvitation() const {
    LogicTeam* team = LogicTeam::getSingleton();
    if (team->haveTeam()) {
        // A player who has a team cannot use the invitations, so all are dropped; the emptied list
        // then leads into the branch below, which puts the icon out.
        team->invitations.clear();
        toastTip(kAlreadyInTeamTip, LogicHeroData::getSingleton()->getName());
    }
    if (team->invitations.empty()) {
        setBlinking(kTeamNotice, false);
        return;
    }
    const RoleNameCard& inviter = team->invitations.back().inviter;
    // The newest invitation is the one asked about. Its id is copied into the answers, because the
    // list may change while the question is open and the reference would then dangle.
    const auto answer = [team, roleId = inviter.roleId.get()](bool accept) {
        return [=] { team->onBeInviteJoinTeamR(accept, roleId); };
    };
    ask({.message = clientText(kInvitationText, inviter.name.str()),
         .left = {{.caption = clientText(kDeclineText), .action = answer(false)}},
         .right = {{.caption = clientText(kAcceptText), .action = answer(true), .green = true}}});
}

// Private chat and friend requests

void CityNotices::initSocial() {
    LogicChat* chat = LogicChat::getSingleton();
    onTap(kChatNotice, [this] { openNextConversation(); });
    subscribe(chat, LogicChat::kPartnerWaiting, [this] {
        blinkChat();
        blinkMove(kChatNotice);
    });
    subscribe(chat, LogicChat::kOpenPrivateChat, [](const ChatEventArgs& event) {
        // A role id of 0 names no partner, so no window opens.
        if (event.roleId != 0) {
            ModuleBase::open(MODULE_PRIVATE_CHAT);
        }
    });
    subscribe(chat, LogicChat::kConversationRead, [this] { setBlinking(kChatNotice, hasUnreadChat()); });
    blinkChat();

    FriendLogic* friends = FriendLogic::getSingleton();
    onTap(kFriendNotice, [this] { askAboutFriendRequest(); });
    subscribe(friends, FriendLogic::kAddedByStranger, [this] {
        blinkBeAdd();
        blinkMove(kFriendNotice);
    });
    subscribe(friends, FriendLogic::kRelationChanged, [this, friends] {
        // Only the front request is looked at, the same one askAboutFriendRequest asks about.
        // Accepting just sends a request; the entry is removed here, once the two are friends.
        if (!friends->beAdded.empty() && friends->isFriends(friends->beAdded.front().roleId)) {
            dropFriendRequest(friends->beAdded.front().roleId);
        }
    });
    blinkBeAdd();
}

void CityNotices::blinkChat() const {
    if (hasUnreadChat()) {
        showAlone(kChatNotice);
    }
}

void CityNotices::openNextConversation() {
    auto& partners = LogicChat::getSingleton()->pendingPartners;
    if (!partners.empty()) {
        // The search must start before the erase below, which destroys the front entry and its
        // name.
        m_search.start(partners.front().name, kSearchForChat, [](const RoleNameCard& card) {
            LogicChat::getSingleton()->setChatObjectIdAndOpenView(card.roleId);
        });
        partners.erase(partners.begin());
    }
    // The icon stays on while partners remain: with two waiting, the first tap leaves it blinking
    // and the second puts it out. The place then goes to mail or to a friend request, which wins
    // if both wait.
    if (partners.empty()) {
        setBlinking(kChatNotice, false);
        blinkMail();
        blinkBeAdd();
    }
}

void CityNotices::blinkBeAdd() const {
    if (!FriendLogic::getSingleton()->beAdded.empty()) {
        showAlone(kFriendNotice);
    }
}

void CityNotices::askAboutFriendRequest() {
    FriendLogic* friends = FriendLogic::getSingleton();
    if (friends->beAdded.empty()) {
        return setBlinking(kFriendNotice, false);
    }
    const RoleNameCard& card = friends->beAdded.front();
    // Copied for the buttons, as the card is a reference into a list that may change before the
    // player answers.
    const std::uint64_t roleId = card.roleId;
    ask({.message = clientText(kFriendRequestText, card.name.str()),
         .left = {{.action = [this, roleId] { dropFriendRequest(roleId); }}},
         .right = {{.action = [=] { friends->requestUpdateSocial(roleId, kRelationFriend); }, .green = true}}});
}

// Takes the id by value, so a caller may pass it straight from the card about to be erased. Every
// entry of that player goes, duplicates included.
void CityNotices::dropFriendRequest(std::uint64_t roleId) {
    auto& requests = FriendLogic::getSingleton()->beAdded;
    std::erase_if(requests, [=](const RoleNameCard& card) { return card.roleId == roleId; });
    if (requests.empty()) {
        setBlinking(kFriendNotice, false);
        // Once no request is left the place is offered to chat, mail and tasks, the later ones
        // taking precedence.
        blinkChat();
        blinkMail();
        recheckTasks();
    }
}

// Tasks

bool CityNotices::checkTaskState() {
    // Besides answering, this lights the task icon and remembers where the first finished task
    // stands, daily list first. With none done in the daily list and the third done in the reward
    // list, it stores kQueryReward and index 2. The index is good only while that list keeps its
    // order.
    m_finishedTask.reset();
    for (const EQueryType list : {kQueryDaily, kQueryReward}) {
        const LogicTask::TaskList& tasks = LogicTask::getSingleton()->QueryTask(list);
        if (const auto done = std::ranges::find_if(tasks, &CTask::checkSubmitTask); done != tasks.end()) {
            m_finishedTask = {list, static_cast<int>(done - tasks.begin())};
            showAlone(kTaskNotice);
            return true;
        }
    }
    return false;
}

void CityNotices::recheckTasks() {
    if (checkTaskState()) {
        // Forgetting the last slide lets the task notice slide again at the next task change, even
        // if it was the last to do so.
        s_lastSlid.reset();
    }
}

void CityNotices::onNavigationTask() {
    LogicTask& tasks = *LogicTask::getSingleton();
    if (checkTaskState()) {
        // The icon goes out only when both lists are empty. With tasks present but none finished,
        // it is left as it was.
        blinkMove(kTaskNotice);
    } else if (tasks.QueryTask(kQueryDaily).empty() && tasks.QueryTask(kQueryReward).empty()) {
        setBlinking(kTaskNotice, false);
    }
}

void CityNotices::openFinishedTask() const {
    setBlinking(kTaskNotice, false);
    // Empty if the latest check found nothing finished; the tap then gets a toast instead of the
    // task window.
    if (!m_finishedTask) {
        toastText(kNoFinishedTaskText);
    } else if (auto* log = ModuleBase::open<GameTaskPlan>(MODULE_TASK)) {
        log->setTabHighLight(m_finishedTask->list);
        log->setTaskCompleteIndex(m_finishedTask->index);
        blinkChat();
        blinkBeAdd();
    }
}
