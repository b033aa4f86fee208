// The blinking icons that call the player to waiting mail, messages, requests and finished tasks, and the questions
// behind them. Mail, private chat, friend request and task share one place; the other two stand by themselves.
#pragma once

#include "engine/core/Geometry.h"
#include "game/city/CityViews.h"
#include "game/common/PlayerSearch.h"
#include "game/common/Scope.h"
#include "game/common/Views.h"
#include "logic/logicTask/LogicTask.h"

#include <optional>

class CityNotices : private Views, private Scope {
public:
    explicit CityNotices(Views views);

private:
    struct TaskPlace {
        EQueryType list;
        int index;
    };

    // A notice slides in only when it is not the one that slid last, in this town or an earlier one.
    static inline std::optional<city::ViewId> s_lastSlid;

    void setBlinking(city::ViewId notice, bool blinking) const;
    void showAlone(city::ViewId notice) const;
    void blinkMove(city::ViewId notice) const;

    void initMail();
    void blinkMail() const;
    void onMailInfo() const;
    void onRecvSysMail_NewHandGift() const;
    void showGiftMailHint() const;
    void onEventDisableGuideMail() const;
    void openMail();
    void blinkCompensate() const;
    void askAboutCompensation() const;

    void OnBeInviteJoin() const;
    void askAboutInvitation() const;

    void initSocial();
    void blinkChat() const;
    void openNextConversation();
    void blinkBeAdd() const;
    void askAboutFriendRequest();
    void dropFriendRequest(std::uint64_t roleId);

    bool checkTaskState();
    void recheckTasks();
    void onNavigationTask();
    void openFinishedTask() const;

    PlayerSearch m_search;
    engine::Point m_place; // the shared one
    std::optional<TaskPlace> m_finishedTask;
};
