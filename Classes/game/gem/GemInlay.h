// The gem window's first page: pick a piece, open its two holes, and set gems into them or take them out.
#pragma once

#include "engine/core/RefPtr.h"
#include "game/gem/GemAdapters.h"
#include "game/gem/GemPage.h"

#include <cstdint>

class GemInlay : public GemPage {
public:
    enum ViewId {
        kPage = 10000,
        kEquipIcon = 10003,
        kEquipName = 10004,
        kFirstHole = 10005, // each "first" is followed by the second hole's view
        kFirstHoleAction = 10007,
        kLimitLine = 10009,
        kEquipTab = 10010,
        kGemTab = 10011,
        kGrid = 10012,
        kEquipGlow = 10014,
        kFirstHoleGlow = 10015,
        kFirstHoleFill = 10017,
        kTotalFill = 10019,
        kLightScan = 10020,
    };

    explicit GemInlay(Views window);

    void setEquipInlay(std::uint64_t uid);

private:
    // Holes open in order, so only the first closed one is offered.
    enum class Hole { Closed, Empty, Offered, Filled };

    Hole stateOf(int hole) const;
    int gemIn(int hole) const;
    int countHoles(Hole state) const;

    void showList(ViewId tab);
    void onCellTap(int position);
    void updateEquipView();
    void showHole(int hole) const;
    void showHoleIcon(int hole, std::string_view setting, std::string_view icon, std::uint8_t opacity) const;
    void showLimitLine() const;
    void updateGemList(int position);

    void onHoleTap(int hole);
    void onHoleActionTap(int hole);
    const SundryGrid* requireGem() const;
    void inlay(int hole);
    void askToOpenHole();
    void openHole() const;
    void askToTakeOut(int hole);

    void onHoleOpened();
    void onGemInlaid(int hole);
    void onGemRemoved(int hole);
    void playInlayEffect(int hole);
    void startLightScan() const;

    engine::RefPtr<EquipAdapter> m_pieces = engine::makeRef<EquipAdapter>();
    engine::RefPtr<GemAdapter> m_gems = engine::makeRef<GemAdapter>();
    ViewId m_listTab = kGrid; // neither, until a list is shown
    EquipmentGrid m_piece;
    std::uint64_t m_lastGemUid = 0;
    bool m_effectRunning = false;
};
