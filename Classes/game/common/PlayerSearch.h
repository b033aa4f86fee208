// One window's search for a player by name. All searches share FriendLogic's events; this hears only its own answer.
#pragma once

#include "logic/Event.h"
#include "net/messages/RoleMessages.h"

#include <functional>
#include <string>

class PlayerSearch {
public:
    using OnFound = std::function<void(const RoleNameCard&)>;

    PlayerSearch();

    // Replaces a search that is still unanswered.
    void start(std::string name, E_SEARCH_ROLE_OPERATE_TYPE purpose, OnFound onFound,
               std::function<void()> onFailed = {});

private:
    void onAnyFound();
    void onAnyFailed();

    std::string m_name;
    OnFound m_onFound; // empty unless a search is under way
    std::function<void()> m_onFailed;
    Subscriptions m_subscriptions;
};
