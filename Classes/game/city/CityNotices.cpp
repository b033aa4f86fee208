#include "game/city/CityNotices.h"

#include "app/DisplayManager.h"
#include "app/ui/custom/BlinkView.h"
#include "engine/action/Actions.h"
#include "game/city/CornerMarks.h"
#include "game/common/CommonTexts.h"
#include "game/common/Hints.h"
#include "game/task/GameTaskPlan.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicMail/MailLogic.h"
#include "logic/logicTeam/LogicTeam.h"
#include "scene/ModuleBase.h"
#include "util/SoundManager.h"

#include <algorithm>
#include <utility>

using namespace city;

namespace {

enum TextId { kDeclineText = 50047, kAcceptText = 50048, kInvitationText = 50088, kNoFinishedTaskText = 50131 };
constexpr int kAlreadyInTeamTip = 1133;
constexpr int kNoticeSound = 60;

constexpr int kFirstCompensationLevel = 3;
constexpr float kSlideSeconds = 1;
constexpr ViewId kSharingOnePlace[] = {kUnreadNotice, kChatNotice, kFriendNotice, kTaskNotice};

} // namespace

CityNotices::CityNotices(Views views) : Views(views) {
    if (const View* mail = get(kUnreadNotice)) {
        m_place = mail->getNode()->getPosition();
    }
    for (const ViewId notice :
         {kChatNotice, kTeamNotice, kFriendNotice, kUnreadNotice, kTaskNotice, kCompensationNotice}) {
        setBlinking(notice, false);
    }
    // TODO(LogicChat): add blinkChat, which is showAlone(kChatNotice) while bEventPrivateMsg(hero's role id), and call
    // it here. Its event 0 is blinkChat and blinkMove(kChatNotice); 1 opens MODULE_PRIVATE_CHAT when getChatObjectId()
    // is not 0; 2 is setBlinking(kChatNotice, bEventPrivateMsg). Each tap on the notice takes the next unread partner:
    // FriendLogic::requestSearchPlayer(name, 2, false, false), and on its event 0 setChatObjectIdAndOpenView(role id);
    // its event 1 passes that partner over. After the last one: empty the list, hide the notice, blinkMail, blinkBeAdd.

    // TODO(FriendLogic): add blinkBeAdd, which is showAlone(kFriendNotice) while a request waits; its event 9 is that
    // and blinkMove(kFriendNotice). A tap asks client text 40135 with the first request's name: the green right button
    // is requestUpdateSocial(its role id, 1), the left one drops it, as does event 2 once that role is a friend. With
    // none left: hide the notice, blinkChat, blinkMail, recheckTasks.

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

void CityNotices::showAlone(ViewId notice) const {
    for (const ViewId each : kSharingOnePlace) {
        setBlinking(each, each == notice);
    }
}

void CityNotices::blinkMove(ViewId notice) const {
    View* icon = get(notice);
    if (std::exchange(s_lastSlid, notice) == notice || !icon) {
        return;
    }
    showAlone(notice);
    const float distance = icon->getWidth() / 2 * DisplayManager::getInstance()->getScaleX();
    icon->stopAllActions();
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
    // TODO(LogicBeginner): on its event 2002, setTwinkling(get<BlinkBox>(kMailHighlight), false).
    mail->requestMailLoadList();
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
        showAlone(kUnreadNotice);
        blinkMove(kUnreadNotice);
    }
}

void CityNotices::onRecvSysMail_NewHandGift() const {
    // TODO(LogicBeginner): set its new-hand-gift flag.
    setTwinkling(get<BlinkBox>(kMailHighlight), true);
}

void CityNotices::openMail() {
    setBlinking(kUnreadNotice, false);
    ModuleBase::open(MODULE_MAIL);
    // TODO(LogicChat): blinkChat, then blinkBeAdd.
    recheckTasks();
    setTwinkling(get<BlinkBox>(kMailHighlight), false);
}

void CityNotices::blinkCompensate() const {
    setBlinking(kCompensationNotice, MailLogic::getSingleton()->compensatePending &&
                                         LogicHeroData::getSingleton()->getLevel() >= kFirstCompensationLevel);
}

void CityNotices::askAboutCompensation() const {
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
        team->invitations.clear();
        toastTip(kAlreadyInTeamTip, LogicHeroData::getSingleton()->getName());
    }
    if (team->invitations.empty()) {
        setBlinking(kTeamNotice, false);
        return;
    }
    const RoleNameCard& inviter = team->invitations.back().inviter;
    const auto answer = [team, roleId = inviter.roleId.get()](bool accept) {
        return [=] { team->onBeInviteJoinTeamR(accept, roleId); };
    };
    ask({.message = clientText(kInvitationText, inviter.name.str()),
         .left = {{.caption = clientText(kDeclineText), .action = answer(false)}},
         .right = {{.caption = clientText(kAcceptText), .action = answer(true), .green = true}}});
}

// Tasks

bool CityNotices::checkTaskState() {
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
        s_lastSlid.reset();
    }
}

void CityNotices::onNavigationTask() {
    LogicTask& tasks = *LogicTask::getSingleton();
    if (checkTaskState()) {
        blinkMove(kTaskNotice);
    } else if (tasks.QueryTask(kQueryDaily).empty() && tasks.QueryTask(kQueryReward).empty()) {
        setBlinking(kTaskNotice, false);
    }
}

void CityNotices::openFinishedTask() const {
    setBlinking(kTaskNotice, false);
    if (!m_finishedTask) {
        toastText(kNoFinishedTaskText);
    } else if (auto* log = ModuleBase::open<GameTaskPlan>(MODULE_TASK)) {
        log->setTabHighLight(m_finishedTask->list);
        log->setTaskCompleteIndex(m_finishedTask->index);
        // TODO(LogicChat): blinkChat, then blinkBeAdd.
    }
}
