// The window in which the player picks many props and, with one question, sells them or breaks them down.
#pragma once

#include "engine/core/RefPtr.h"
#include "game/common/GameWindow.h"
#include "game/common/ModuleResInfo.h"
#include "net/Codes.h"

#include <map>

class BulkSellAdapter;
class KindAdapter;

class BulkSell : public GameWindow {
public:
    enum ViewId {
        kClose = 1,
        kChosenGrid = 2,
        kBreakDownAll = 3,
        kSellAll = 4,
        kEquipTab = 5,
        kItemTab = 6,
        kSundryTab = 7,
        kCandidateGrid = 8,
    };

    BulkSell();
    ~BulkSell() override;

    void setTabView(E_PROPS_TYPE kind);

private:
    void toggleCandidate(int index);
    void dropChosen(int index);
    bool checkAnyChosen() const;

    void askToSell();
    void askToBreakDown();
    void sellAll();
    void breakDownAll();
    void clearChoice();

    ModuleResInfo m_currencyBar{root()};
    engine::RefPtr<BulkSellAdapter> m_chosen;
    // Each is made at the first visit of its tab.
    std::map<E_PROPS_TYPE, engine::RefPtr<KindAdapter>> m_candidates;
    E_PROPS_TYPE m_kind = kPropsEquip;
};
