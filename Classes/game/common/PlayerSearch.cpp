/*
 * Narrows FriendLogic's shared search events down to the one search started here. start() stores
 * the name and the callbacks before it sends the request, and a found card counts only if it
 * carries that name in any letter case. Whichever answer is taken empties m_onFound, so later
 * events pass by until the next start().
 */
#include "game/common/PlayerSearch.h"

#include "logic/logicFriend/FriendLogic.h"

#include <algorithm>
#include <cctype>
#include <utility>

PlayerSearch::PlayerSearch() {
    // A private line that arrives meanwhile can turn this search's answer into a recorded contact.
    for (const int event : {FriendLogic::kPlayerFound, FriendLogic::kContactRecorded}) {
        m_subscriptions.add(FriendLogic::getSingleton(), event, {&PlayerSearch::onAnyFound, this});
    }
    m_subscriptions.add(FriendLogic::getSingleton(), FriendLogic::kSearchFailed, {&PlayerSearch::onAnyFailed, this});
}

void PlayerSearch::start(std::string name, E_SEARCH_ROLE_OPERATE_TYPE purpose, OnFound onFound,
                         std::function<void()> onFailed) {
    m_name = std::move(name);
    m_onFound = std::move(onFound);
    m_onFailed = std::move(onFailed);
    FriendLogic::getSingleton()->requestSearchPlayer(m_name, purpose, false, false);
}

void PlayerSearch::onAnyFound() {
    const RoleNameCard& card = FriendLogic::getSingleton()->getSearchResult();
    const auto sameLetter = [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); };
    if (m_onFound && std::ranges::equal(card.name.view(), m_name, sameLetter)) {
        // The callback is taken out before it runs, so it may call start() again without having
        // the new search wiped afterwards.
        std::exchange(m_onFound, nullptr)(card);
    }
}

void PlayerSearch::onAnyFailed() {
    // No name is compared here, so the first failure heard ends a waiting search.
    if (std::exchange(m_onFound, nullptr) && m_onFailed) {
        std::exchange(m_onFailed, nullptr)();
    }
}
