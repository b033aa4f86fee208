// The gem window's second page: four gems of a level become one of the next. What is missing can be bought as
// first-level gems.
#pragma once

#include "game/gem/GemPage.h"

#include <cstdint>

class GemBlend : public GemPage {
public:
    enum ViewId {
        kPage = 20000,
        kSourceIcon = 20001,
        kOwned = 20002,
        kSourceAttribute = 20003,
        kSourceName = 20004,
        kResultIcon = 20005,
        kResultAttribute = 20006,
        kResultName = 20007,
        kFewer = 20008,
        kCount = 20009,
        kMore = 20010,
        kCost = 20011,
        kBlend = 20012,
        kList = 20013,
        kSourceGlow = 20014,
        kResultGlow = 20015,
        kFill = 20016,
        kFirstTitle = 20100,
        kFirstBadge = 20500,
    };

    // The list has a title for each kind, and under it an item for each level that can be blended.
    static constexpr int titleOf(int kind) { return kFirstTitle + kIdsPerKind * (kind - 1); }
    static constexpr int itemOf(int kind, int level) { return titleOf(kind) + level; }

    // Asks for the shop's gems, so that their prices are known by the time that they are offered.
    static void requestGoods();

    explicit GemBlend(Views window);

    void setGemBlend(std::uint64_t uid);

private:
    static constexpr int kIdsPerKind = 10;

    int owned() const;
    int mostBlends() const;
    int shortfall() const;
    std::int64_t firstLevelShortfall() const;

    void updateScroll() const;
    void expand(int kind);
    void select(int sourceId);
    void showDetails();
    bool showGem(int typeId, ViewId icon, ViewId attribute, ViewId name) const;
    void showCost() const;

    void increase();
    int limitTyped(int count) const;
    void blend();
    void offerShortfall();
    void buyShortfall() const;
    void onSundriesChanged();
    void playBlendEffect();

    int m_expandedKind = 0;
    int m_sourceId = 0; // the type id of the gems to be blended, or 0
    bool m_inFlight = false;
    GemCountField m_count;
};
