// The server's guilds, ten to a page, with a search by name. A hero without a guild applies or founds one here.
#pragma once

#include "game/common/GameWindow.h"
#include "game/common/ModuleResInfo.h"

#include <span>

struct EventApply;
struct EventListInfo;
struct GuildSummary;

class GameGuild : public GameWindow {
public:
    GameGuild();

    // For a member who only looks around.
    void setGuildSearchMode();
    bool onBackKeyClose() override;

private:
    void followGuilds();
    std::span<const GuildSummary> shownGuilds() const;
    void fillRow(Views row, int position) const;
    void select(int row);
    void showPage();
    void updateTurnPageBtn() const;
    void turnPage(int step);
    void search();
    void apply() const;
    void showDetail() const;

    void onUpdateGuildList(const EventListInfo& event);
    void onGuildSearch(const EventListInfo& event);
    void onGuildCanSearchNothing();
    void onJoinGuildFailed(const EventApply& event) const;

    ModuleResInfo m_currencyBar{root()};
    bool m_searching = false; // the pages are those of a search result
    int m_page = 1;
    int m_pageCount = 0;
    int m_selectedRow = 0;
};
