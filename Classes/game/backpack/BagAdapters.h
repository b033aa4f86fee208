// The data sources of the grids of the bag and of the bulk sale. Each follows LogicProp by itself.
#pragma once

#include "app/ui/widget/ListAdapter.h"
#include "game/backpack/BagProp.h"
#include "logic/Event.h"

#include <initializer_list>
#include <set>
#include <vector>

class BagAdapter : public ListAdapter {
public:
    // Null for a cell past the props. It lasts until the bag changes.
    const BagProp* getPropByIndex(int index) const;

protected:
    explicit BagAdapter(std::initializer_list<E_PROPS_TYPE> kinds);

    int getPropCount() const { return static_cast<int>(m_props.size()); }
    void setOnlySellable(bool onlySellable);

private:
    void rebuild();

    std::vector<E_PROPS_TYPE> m_kinds;
    std::vector<BagProp> m_props;
    bool m_onlySellable = false;
    Subscriptions m_subscriptions;
};

// All that is in the bag: the equipment, then the items, then the sundries.
class PropsAdapter : public BagAdapter {
public:
    PropsAdapter() : BagAdapter({kPropsEquip, kPropsItem, kPropsSundry}) {}

    int getCount() override;
    View* getView(GameContext* context, View* convertView, int position) override;
};

// One of the three bags, with its empty and its locked cells; or, for the bulk sale, what can be sold of it.
class KindAdapter : public BagAdapter {
public:
    enum class AdaptType { Bag = 1, BulkSell = 2 };

    static constexpr int kCellCount = 51;

    explicit KindAdapter(E_PROPS_TYPE kind) : BagAdapter({kind}), m_kind(kind) {}

    // How many cells of that bag the hero has opened.
    static int openCellsOf(E_PROPS_TYPE kind);

    void setAdapterType(AdaptType type);

    // The check marks of the bulk sale. Each stays on its prop, wherever that moves.
    void changeFocus(std::uint64_t uid);
    bool getFocus(int index) const;
    void clearFocus();

    int getCount() override { return kCellCount; }
    View* getView(GameContext* context, View* convertView, int position) override;

private:
    E_PROPS_TYPE m_kind;
    AdaptType m_type = AdaptType::Bag;
    std::set<std::uint64_t> m_focus;
};
