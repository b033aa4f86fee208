/*
 * Runs the three panels of the auction window: buying a lot, offering a prop of the hero's, and
 * the exact search. Each is shown with the data it is to work on, reads its fields when its button
 * is tapped, and sends the request to LogicAuction. The buy and search panels must be given a
 * group through addTo before show has any effect, while the sell panel wraps views its caller has
 * already inflated. Number fields are checked when editing ends and converted again when the
 * request is built.
 */
#include "game/auction/AuctionPanels.h"

#include "app/ui/base/ViewGroup.h"
#include "data/Tables.h"
#include "game/auction/AuctionAdapter.h"
#include "game/backpack/checkitem/EquipView.h"
#include "game/backpack/checkitem/ItemView.h"
#include "game/backpack/checkitem/SundryView.h"
#include "game/commodity/GameCommodity.h"
#include "game/common/PriceCheck.h"
#include "logic/logicAuction/LogicAuction.h"
#include "logic/logicProp/LogicProp.h"
#include "util/CommonTexts.h"
#include "util/MathUtil.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace {

enum Layout { kBuyLayout = 10000015, kSearchLayout = 10000016 };
enum Tip { kNoPriceTip = 305, kNoCountTip = 306, kNotANumberTip = 316, kPriceTooLowTip = 319 };
constexpr int kGreatestNumber = 999'999'999;
constexpr std::size_t kLongestPrice = 10; // digits, from which the price is the greatest

LogicAuction& logic() {
    return *LogicAuction::getSingleton();
}

// Saturates; 0 for what is no number.
int toNumber(const std::string& text) {
    if (!MathUtil::isNumber(text)) {
        return 0;
    }
    int number = kGreatestNumber; // stays when the text is out of range
    std::from_chars(text.data(), text.data() + text.size(), number);
    // Needed for numbers that fit an int but pass the limit, such as 2,000,000,000. Longer ones
    // fail in from_chars, which leaves the preset value untouched.
    return std::min(number, kGreatestNumber);
}

// Empties the field after the tip, so the rejected text cannot be sent later.
bool checkNumber(Views panel, int id) {
    if (checkOrTip(MathUtil::isNumber(panel.getText(id)), kNotANumberTip)) {
        return true;
    }
    panel.setText(id, "");
    return false;
}

void takeNumbers(EditTextView* box, EditTextView::OnEditListener* listener) {
    if (box) {
        box->setInputMode(EditTextView::InputMode::Digits);
        box->setOnEditListener(listener);
    }
}

// The old card's view is removed first, and a null card leaves the holder empty and hidden. The
// holder receives just the view; the panels keep the card itself in a member.
void placeCard(ViewGroup* holder, PropCard* card) {
    if (!holder) {
        return;
    }
    holder->removeAllChildren();
    holder->setVisible(card != nullptr, true);
    if (ViewGroup* view = card ? card->getViewGroup() : nullptr) {
        holder->addChild(view);
    }
}

engine::RefPtr<PropCard> cardOfLot(const AuctionInfo& lot) {
    switch (propKindOf(lot.category)) {
    case kPropsEquip: return engine::makeRef<EquipView>(equipOfLot(lot));
    case kPropsItem: return engine::makeRef<ItemView>(ItemSaveInfo{.typeId = lot.prop.typeId});
    case kPropsSundry:
        return engine::makeRef<SundryView>(
            SundriesSaveInfo{.uid = lot.auctionId, .typeId = lot.prop.typeId, .count = lot.count});
    // Gold has no card, so the buy panel hides the holder for it.
    default: return nullptr;
    }
}

// The panel's views, or none after an assertion.
Views inflateInto(ViewGroup* group, int layoutId) {
    if (!GAME_ASSERT_MSG(group, "a panel needs a group to go in")) {
        return {};
    }
    const Views panel(group->getContext(), layoutId);
    // If the layout is missing, root() stays null, and addTo takes that as the sign to bind
    // nothing.
    if (GAME_ASSERT_MSG(panel.root(), "the panel's layout is missing")) {
        group->addChild(panel.root());
    }
    return panel;
}

// Finds what the hero wears in the slot the lot would go into, for comparison. The result is null
// for goods that are not equipment, for an unknown type and for an empty slot.
engine::RefPtr<PropCard> cardOfWornPiece(const AuctionInfo& lot) {
    const auto* row = propKindOf(lot.category) == kPropsEquip ? findRow<CDatasetEquipData>(lot.prop.typeId) : nullptr;
    if (const EquipmentGrid* worn = row ? LogicProp::getSingleton()->getWornEquip(row->slot) : nullptr) {
        return engine::makeRef<EquipView>(worn->m_info);
    }
    return nullptr;
}

} // namespace

void AuctionBuy::addTo(ViewGroup* group) {
    // Replaces the empty Views base by the inflated one. Handlers can be bound only after this,
    // which is why init is separate from construction.
    static_cast<Views&>(*this) = inflateInto(group, kBuyLayout);
    if (root()) {
        init();
    }
}

void AuctionBuy::init() {
    // Reads m_lot at the moment of the tap, so one binding serves every lot shown later. The panel
    // hides without waiting for the answer.
    onTap(kBuy, [this] {
        logic().askBuyAuction(m_lot.category, m_lot.auctionId);
        hide();
    });
    onTap(kClose, [this] { hide(); });
    subscribe(&logic(), LogicAuction::kLotRemoved, [this] { eventBuySuccee(); });
}

void AuctionBuy::eventBuySuccee() {
    hide();
}

void AuctionBuy::show(const AuctionInfo& lot) {
    if (!root()) {
        return;
    }
    // Copied, because the caller's lot lives in the adapter's list and can be replaced while the
    // panel is open.
    m_lot = lot;
    update();
    root()->setVisible(true, true);
}

void AuctionBuy::hide() {
    if (root()) {
        root()->setVisible(false, true);
    }
}

void AuctionBuy::update() {
    m_wornCard = cardOfWornPiece(m_lot);
    m_lotCard = cardOfLot(m_lot);
    placeCard(get<ViewGroup>(kWornHolder), m_wornCard.get());
    placeCard(get<ViewGroup>(kLotHolder), m_lotCard.get());
}

// The panel must have a root: show and hide use it unchecked. The deposit is a constant, so it is
// written once here and not in resetView.
AuctionProp::AuctionProp(Views panel) : Views(panel) {
    takeNumbers(get<EditTextView>(kCount), this);
    takeNumbers(get<EditTextView>(kPrice), this);
    setNumber(kDeposit, kAuctionDeposit);
    resetView();
    onTap(kStart, [this] { clickStartAuction(); });
    onTap(kClose, [this] { hide(); });
    onTap(kChoose, [this] {
        hide();
        openPicker();
    });
    subscribe(&logic(), LogicAuction::kOfferAccepted, [this] { eventAuctionR(); });
    subscribe(&logic(), LogicAuction::kReferencePriceArrived,
              [this](const EventArgs& args) { eventGetRefPrice(args); });
}

void AuctionProp::eventAuctionR() {
    hide();
}

void AuctionProp::eventGetRefPrice(const EventArgs& args) {
    setNumber(kReferencePrice, static_cast<const AuctionRefPriceAgrs&>(args).price);
}

// Needs no panel, so the window's sell button can call it before one exists. The choice reaches
// Auction through GlobalEventSet::kPropChosen, which then calls show.
void AuctionProp::openPicker() {
    if (auto* picker = ModuleBase::open<GameCommodity>(MODULE_COMMODITY)) {
        picker->setUseMode(GameCommodity::CommodityUseMode::Unbound);
        picker->globalChoice = true;
    }
}

void AuctionProp::show(const PropCommon& prop) {
    // Both are stored first because the card and the auction type below are worked out from them.
    m_kind = prop.kind;
    m_uid = prop.uid;
    m_card = PropCard::createForOwned(m_kind, m_uid);
    placeCard(get<ViewGroup>(kHolder), m_card.get());
    // The answer arrives later as an event; until then the field keeps the 0 from resetView.
    logic().askAuctionReferencePrice(LogicAuction::getAuctionType(m_kind, m_uid), prop.typeId);
    root()->setVisible(true, true);
}

// Resetting on the way out means the next prop starts with count 1, no price and a working start
// button.
void AuctionProp::hide() {
    resetView();
    root()->setVisible(false, true);
}

void AuctionProp::resetView() {
    setText(kPrice, "");
    setNumber(kCount, 1);
    setNumber(kReferencePrice, 0);
    // Undoes the disabling in clickStartAuction.
    setEnabled(kStart, true);
    m_kind = kPropsNone;
    m_uid = 0;
}

void AuctionProp::onEditModeEnd(EditTextView* box) {
    const int id = box->getId();
    if (!checkNumber(*this, id)) {
        return;
    }
    const int typed = toNumber(getText(id));
    if (id == kCount) {
        // Equipment is sold singly, so its count returns to 1 whatever was typed. Other goods are
        // capped at what the hero owns: 50 typed with 20 in the bag becomes 20. A typed 0 stays
        // and is refused on start.
        setNumber(id, m_kind == kPropsEquip ? 1 : std::min(typed, LogicProp::getSingleton()->getCountByUid(m_uid)));
    } else if (typed < kAuctionLeastPrice) {
        setText(id, "");
        toastTip(kPriceTooLowTip, kAuctionLeastPrice);
    } else {
        // A price of ten digits such as 1234567890 becomes 999,999,999.
        setNumber(id, getText(id).size() >= kLongestPrice ? kGreatestNumber : typed);
    }
}

void AuctionProp::clickStartAuction() {
    const int count = toNumber(getText(kCount));
    const int price = toNumber(getText(kPrice));
    // The checks stop at the first that fails, so the hero sees one tip at a time, and the free
    // slot is looked at last.
    if (checkOrTip(count > 0, kNoCountTip) && checkOrTip(price > 0, kNoPriceTip) && checkGold(kAuctionDeposit) &&
        logic().checkFreeSlot()) {
        // Blocks a second request for the same prop until the panel is hidden, which enables the
        // button again.
        setEnabled(kStart, false);
        logic().askAuction(LogicAuction::getAuctionType(m_kind, m_uid), m_uid, count, price);
    }
}

void ExactSearch::addTo(ViewGroup* group) {
    static_cast<Views&>(*this) = inflateInto(group, kSearchLayout);
    if (root()) {
        init();
    }
}

void ExactSearch::init() {
    takeNumbers(get<EditTextView>(kLevel), this);
    // The filters toggle independently, and their ids must be consecutive for this loop and for
    // the indexing in search.
    for (int id = kFirstFilter; id <= kLastFilter; ++id) {
        onTap(id, [this, id] { setSelected(id, !get(id)->isSelected()); });
    }
    onTap(kReset, [this] { reset(); });
    onTap(kSearch, [this] { search(); });
    onTap(kClose, [this] { hide(); });
}

// Name, level and ticks from the last search are kept; kReset is what clears them.
void ExactSearch::show(E_AUCTION_OBJECT category, E_AUCTION_SORT sort) {
    if (!root()) {
        return;
    }
    m_category = category;
    m_sort = sort;
    root()->setVisible(true, true);
}

void ExactSearch::hide() {
    if (root()) {
        root()->setVisible(false, true);
    }
}

void ExactSearch::reset() {
    setText(kName, "");
    setText(kLevel, "");
    for (int id = kFirstFilter; id <= kLastFilter; ++id) {
        setSelected(id, false);
    }
}

// The level field is the one box that takes this listener, so the argument is not needed.
void ExactSearch::onEditModeEnd(EditTextView*) {
    checkNumber(*this, kLevel);
}

void ExactSearch::search() {
    const std::string name = getText(kName);
    // Capped before the narrowing cast, so 40000 becomes 32767 instead of wrapping to a negative
    // level. Text that is no number gives 0, which counts as no level.
    const int level = std::min<int>(toNumber(getText(kLevel)), std::numeric_limits<std::int16_t>::max());
    AuctionSearchInfo filter{.name = name, .level = static_cast<std::int16_t>(level)};
    bool narrows = !name.empty() || level != 0;
    for (int id = kFirstFilter; id <= kLastFilter; ++id) {
        const bool ticked = get(id)->isSelected();
        // The first filter's id maps to index 0, so the order of the ids fixes the meaning of each
        // entry.
        filter.filters[id - kFirstFilter] = ticked;
        narrows = narrows || ticked;
    }
    // With no name, level or tick there is nothing to narrow, so no request goes out and the panel
    // stays open.
    if (narrows) {
        logic().askSearchAuctionId(m_category, m_sort, filter);
        hide();
    }
}
