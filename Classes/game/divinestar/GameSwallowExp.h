// Feeds up to ten stored star souls to one soul, which gains their experience.
#pragma once

#include "game/common/GameWindow.h"
#include "game/common/ModuleResInfo.h"
#include "net/records/StarSoulRecords.h"

#include <array>
#include <optional>
#include <vector>

struct DivineSwallowEventArgs;

class GameSwallowExp : public GameWindow {
public:
    GameSwallowExp();

    // The hero is not stopped for this window.
    void onOpen() override {}
    void setStarInfo(const StarSoulSaveInfo& record);

private:
    static constexpr int kPlaces = 10;

    // Each is kPlaces when there is none.
    int placeOf(const StarSoulSaveInfo& record) const;
    int firstFreePlace() const;
    // The end of the chosen list while it is short, else its first hole.
    int nextPlace() const;

    void initMainStar() const;
    void setProgressInfo() const;
    void fillCell(Views cell, int position);
    void setPlace(int place, std::optional<StarSoulSaveInfo> record);
    void toggle(const StarSoulSaveInfo& candidate);
    void choseByOneKey();
    void askToFeed() const;
    void swallowStar() const;
    void onSwallowed(const DivineSwallowEventArgs& args);

    ModuleResInfo m_currencyBar{root()};
    StarSoulSaveInfo m_main{};
    std::vector<StarSoulSaveInfo> m_candidates;
    std::array<std::optional<StarSoulSaveInfo>, kPlaces> m_chosen;
    // The length of the chosen list: the places in use, and those freed again before its end.
    int m_listed = 0;
};
