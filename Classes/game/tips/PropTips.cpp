/*
 * Shows a prop as a card whose class depends on the kind of record. The static functions turn what
 * the caller has into a Record, open the window and store the record in it; updateContent() then
 * lets MakeCard pick the card. The window is built before it has a record, so the card cannot be
 * made in the constructor.
 */
#include "game/tips/PropTips.h"

#include "app/ui/base/ViewGroup.h"
#include "data/EquipRules.h"
#include "game/backpack/checkitem/EquipView.h"
#include "game/backpack/checkitem/ItemView.h"
#include "game/backpack/checkitem/SundryView.h"

namespace {

constexpr int kLayout = 10000187;
enum ViewId { kCardHolder = 1 };

struct MakeCard {
    using Card = engine::RefPtr<PropCard>;

    // A window opened without show() still holds the empty alternative; it gets no card, and
    // updateContent() adds nothing.
    Card operator()(std::monostate) const { return nullptr; }
    Card operator()(const ItemSaveInfo& stack) const { return engine::makeRef<ItemView>(stack); }
    Card operator()(const SundriesSaveInfo& stack) const { return engine::makeRef<SundryView>(stack); }
    Card operator()(const EquipSaveInfo& piece) const {
        const auto card = engine::makeRef<EquipView>(piece);
        card->setCompareFight(false);
        return card;
    }
};

const ModuleRegistration<PropTips> registration(MODULE_SHOW_ITEM);

} // namespace

void PropTips::show(const Record& record) {
    if (auto* window = open<PropTips>(MODULE_SHOW_ITEM)) {
        window->m_record = record;
        window->updateContent();
    }
}

void PropTips::show(const PropStack& prop) {
    // The row stays null for other kinds, which sends them on to the branches below. Equipment
    // without a row fails those too, since they test the kind, and so nothing opens.
    if (const auto* row = prop.kind == kPropsEquip ? findRow<CDatasetEquipData>(prop.typeId) : nullptr) {
        show(equip_rules::plainPiece(*row));
    } else if (prop.kind == kPropsItem && findRow<CDatasetItemData>(prop.typeId)) {
        // The stack converts to a Record, so this calls the other overload and not this one again.
        show(ItemSaveInfo{.typeId = prop.typeId, .count = prop.count});
    } else if (prop.kind == kPropsSundry && findRow<CDatasetSundriesData>(prop.typeId)) {
        show(SundriesSaveInfo{.typeId = prop.typeId, .count = prop.count});
    }
}

void PropTips::showDrop(const PropStack& prop) {
    if (const auto* row = prop.kind == kPropsEquip ? findRow<CDatasetEquipData>(prop.typeId) : nullptr) {
        EquipSaveInfo piece{.typeId = prop.typeId};
        // Unlike show(), this does not go through plainPiece(): only the code for level 0 is
        // filled in.
        piece.attribute.intensifyCode = equip_rules::forgeCode(*row, 0);
        show(piece);
    } else if (prop.kind == kPropsItem && findRow<CDatasetItemData>(prop.typeId)) {
        show(ItemSaveInfo{.typeId = prop.typeId});
    } else if (prop.kind == kPropsSundry && findRow<CDatasetSundriesData>(prop.typeId)) {
        show(SundriesSaveInfo{.typeId = prop.typeId});
    }
}

PropTips::PropTips() : GameWindow(kLayout) {
    if (View* screen = root()) {
        screen->setOnClickListener(this);
    }
}

// Defined here because the header only declares PropCard, and releasing m_card can need the full
// type.
PropTips::~PropTips() = default;

void PropTips::updateContent() {
    // The member holds a reference to the card for as long as the window shows it.
    m_card = std::visit(MakeCard(), m_record);
    auto* holder = get<ViewGroup>(kCardHolder);
    if (m_card && holder) {
        holder->addChild(m_card->getViewGroup());
        m_card->setIsFrame(true);
    }
}
