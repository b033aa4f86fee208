// The gem window's third page: for diamonds, gems become another kind of the same level.
#pragma once

#include "engine/core/RefPtr.h"
#include "game/gem/GemAdapters.h"
#include "game/gem/GemPage.h"

#include <cstdint>

class GemConvert : public GemPage {
public:
    enum ViewId {
        kPage = 30000,
        kGrid = 30001,
        kFirstKind = 30002,
        kFirstKindName = 30010,
        kResultIcon = 30018,
        kResultName = 30019,
        kFewer = 30020,
        kCount = 30021,
        kMore = 30022,
        kCost = 30023,
        kConvert = 30024,
    };

    explicit GemConvert(Views window);

    void setGemConvert(std::uint64_t uid) { selectGem(m_gems->positionOf(uid)); }

private:
    // Both are 0 until a gem and a kind are chosen.
    int targetId() const;
    int limit(int count) const;

    void selectGem(int position);
    void chooseKind(int kind);
    void showResult();
    void showCost() const;
    void askToConvert();
    void convert() const;
    void onSundriesChanged();

    engine::RefPtr<GemAdapter> m_gems = engine::makeRef<GemAdapter>();
    int m_kind = 0;
    GemCountField m_count;
};
