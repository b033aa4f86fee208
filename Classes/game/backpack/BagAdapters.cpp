#include "game/backpack/BagAdapters.h"

#include "app/ui/base/ViewGroup.h"
#include "game/backpack/BagCell.h"
#include "game/backpack/SellCell.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicProp/LogicProp.h"

#include <algorithm>
#include <utility>

namespace {

// The list of all props is padded with empty cells.
constexpr int kLeastCells = 12;
constexpr int kCellMultiple = 3;

constexpr std::pair<E_PROPS_TYPE, LogicProp::Event> kChangeEvents[] = {
    {kPropsEquip, LogicProp::kEquipsChanged},
    {kPropsEquip, LogicProp::kForgeAnswered},
    {kPropsItem, LogicProp::kItemsChanged},
    {kPropsSundry, LogicProp::kSundriesChanged},
};

template <class Grid>
BagProp describe(const Grid& grid) {
    return {.uid = grid.m_info.uid,
            .color = grid.m_pBase->color,
            .iconPath = grid.iconPath(),
            .kind = Grid::kKind,
            .typeId = grid.m_info.typeId,
            .sellable = grid.m_pBase->sellPrice > 0};
}

void appendEquips(const std::vector<EquipSaveInfo>& pieces, std::vector<BagProp>& out) {
    for (const EquipSaveInfo& piece : pieces) {
        if (const EquipmentGrid grid(piece); grid.m_bValid && piece.location == PropLocation::Bag) {
            BagProp& prop = out.emplace_back(describe(grid));
            prop.sellable = prop.sellable && !grid.hasGem();
        }
    }
}

template <class Grid>
void appendStacks(const std::vector<typename Grid::SaveInfo>& stacks, std::vector<BagProp>& out) {
    for (const auto& stack : stacks) {
        if (const Grid grid(stack); grid.m_bValid) {
            BagProp& prop = out.emplace_back(describe(grid));
            prop.count = stack.count;
            prop.stackable = grid.m_pBase->stackSize > 1;
        }
    }
}

void appendProps(E_PROPS_TYPE kind, std::vector<BagProp>& out) {
    const LogicProp* props = LogicProp::getSingleton();
    switch (kind) {
    case kPropsEquip: return appendEquips(props->getEquips(), out);
    case kPropsItem: return appendStacks<ItemGrid>(props->getItems(), out);
    case kPropsSundry: return appendStacks<SundryGrid>(props->getSundries(), out);
    case kPropsNone: return;
    }
}

} // namespace

BagAdapter::BagAdapter(std::initializer_list<E_PROPS_TYPE> kinds) : m_kinds(kinds) {
    for (const auto& [kind, event] : kChangeEvents) {
        if (std::ranges::count(kinds, kind) > 0) {
            m_subscriptions.add(LogicProp::getSingleton(), event, {&BagAdapter::rebuild, this});
        }
    }
    rebuild();
}

const BagProp* BagAdapter::getPropByIndex(int index) const {
    return index >= 0 && index < getPropCount() ? &m_props[static_cast<std::size_t>(index)] : nullptr;
}

void BagAdapter::setOnlySellable(bool onlySellable) {
    m_onlySellable = onlySellable;
    rebuild();
}

void BagAdapter::rebuild() {
    m_props.clear();
    for (const E_PROPS_TYPE kind : m_kinds) {
        appendProps(kind, m_props);
    }
    if (m_onlySellable) {
        std::erase_if(m_props, [](const BagProp& prop) { return !prop.sellable; });
    }
    notifyDataChanged();
}

int PropsAdapter::getCount() {
    return std::max(kLeastCells, (getPropCount() + kCellMultiple - 1) / kCellMultiple * kCellMultiple);
}

View* PropsAdapter::getView(GameContext* context, View* convertView, int position) {
    const BagCell cell(reuseOrInflate(context, convertView, BagCell::kLayout));
    cell.show(getPropByIndex(position));
    return cell.root();
}

int KindAdapter::openCellsOf(E_PROPS_TYPE kind) {
    const LogicHeroData* hero = LogicHeroData::getSingleton();
    switch (kind) {
    case kPropsEquip: return hero->equipBagSize;
    case kPropsItem: return hero->itemBagSize;
    case kPropsSundry: return hero->sundryBagSize;
    default: return 0;
    }
}

void KindAdapter::setAdapterType(AdaptType type) {
    m_type = type;
    setOnlySellable(type == AdaptType::BulkSell);
    notifyDataClean(); // the two types have different cells
}

void KindAdapter::changeFocus(std::uint64_t uid) {
    if (m_focus.erase(uid) == 0) {
        m_focus.insert(uid);
    }
    notifyDataChanged();
}

bool KindAdapter::getFocus(int index) const {
    const BagProp* prop = getPropByIndex(index);
    return prop && m_focus.contains(prop->uid);
}

void KindAdapter::clearFocus() {
    m_focus.clear();
    notifyDataChanged();
}

View* KindAdapter::getView(GameContext* context, View* convertView, int position) {
    const BagProp* prop = getPropByIndex(position);
    if (m_type == AdaptType::BulkSell) {
        const SellCell cell(reuseOrInflate(context, convertView, SellCell::kLayout));
        cell.showCandidate(prop, getFocus(position));
        return cell.root();
    }
    const BagCell cell(reuseOrInflate(context, convertView, BagCell::kLayout));
    if (prop || position < openCellsOf(m_kind)) {
        cell.show(prop);
    } else {
        cell.showLocked();
    }
    return cell.root();
}
