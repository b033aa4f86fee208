// Donations of gold and diamonds to the guild, beside its members ranked by what they have given.
#pragma once

#include "game/common/GameWindow.h"
#include "game/guild/GuildViews.h"

struct EventContriTimes;

class PlanBaseInfoContribute : public GameWindow {
public:
    PlanBaseInfoContribute();

private:
    void followGuild();
    void fillRow(Views row, int position);
    void updateGuildResource() const;
    void onContributeTimesChange(const EventContriTimes& counts);
    void donateGold();
    void askToDonateDiamonds();

    guild::MemberPages m_pages;
    int m_goldDonations = 0;
    int m_diamondDonations = 0;
};
