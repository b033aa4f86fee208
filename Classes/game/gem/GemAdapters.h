// The two grids of the gem window: the hero's equipment and the hero's gems. Both follow the bag by themselves.
#pragma once

#include "app/ui/widget/ListAdapter.h"
#include "logic/Event.h"
#include "logic/logicProp/BaseGrid.h"
#include "logic/logicProp/EquipmentGrid.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// A fixed number of cells, those beyond the props empty, of which one may be selected.
template <class Grid>
class SelectionAdapter : public ListAdapter {
public:
    static constexpr int kNone = -1;

    int getCount() override { return kCells; }

    // Null for a position without a prop.
    const Grid* at(int position) const {
        return position >= 0 && position < std::ssize(m_props) ? &m_props[static_cast<std::size_t>(position)] : nullptr;
    }
    int positionOf(std::uint64_t uid) const {
        const auto found = std::ranges::find_if(m_props, [uid](const Grid& prop) { return prop.m_info.uid == uid; });
        return found != m_props.end() ? static_cast<int>(found - m_props.begin()) : kNone;
    }

    const Grid* selected() const { return at(m_selected); }
    // A position without a prop selects none.
    void select(int position) {
        m_selected = at(position) ? position : kNone;
        notifyDataChanged();
    }

protected:
    void setProps(std::vector<Grid> props) {
        m_props = std::move(props);
        select(m_selected);
    }
    bool isSelected(int position) const { return position == m_selected; }

    Subscriptions m_subscriptions;

private:
    static constexpr int kCells = 57;

    std::vector<Grid> m_props;
    int m_selected = kNone;
};

// The worn pieces come first.
class EquipAdapter : public SelectionAdapter<EquipmentGrid> {
public:
    EquipAdapter();
    View* getView(GameContext* context, View* convertView, int position) override;

private:
    void rebuild();
};

class GemAdapter : public SelectionAdapter<SundryGrid> {
public:
    GemAdapter();
    View* getView(GameContext* context, View* convertView, int position) override;

private:
    void rebuild();
};
