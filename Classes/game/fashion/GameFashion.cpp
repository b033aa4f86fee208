/*
 * Lists the fashions, shows the chosen one on a card and gives one button its meaning from that
 * fashion's state. Row taps, news from LogicFashion and changes in diamonds all go through
 * setIndex, which redraws list, card, button and time. Only the place, m_index, is remembered, and
 * current looks the fashion up anew each time. A tap on the button runs through onActionTap, which
 * checks and may ask, to runAction, which sends the request; the window redraws when the logic
 * reports a change.
 */
#include "game/fashion/GameFashion.h"

#include "app/ui/base/ViewGroup.h"
#include "data/records/PropRecords.h"
#include "game/backpack/BagQuestions.h"
#include "game/backpack/PropDisplay.h"
#include "game/fashion/FashionView.h"
#include "logic/logicFashion/LogicFashion.h"
#include "logic/logicHero/LogicAttrib.h"
#include "util/CommonTexts.h"

#include <chrono>

namespace {

using Status = CFashion::Status;

constexpr int kLayout = 10000085;
constexpr int kRowLayout = 10000087;
enum RowViewId { kRowIcon = 101, kRowName = 102, kRowStatus = 103, kRowLimitedMark = 104 };

enum TextId {
    kBuyText = 10078,
    kWearText = 10079,
    kRenewText = 10080,
    kNeedsVipText = 10081,
    kNeedsLevelText = 10082,
    kNoTimeText = 10083,
    kTimeLeftText = 10084,
    kNeedsDiamondsText = 10085,
    kAskBuyText = 10086,
    kAskWearText = 10087,
    kAskRenewText = 10088,
    kOfferMallText = 10091,
    kSoldOutText = 10093,
    kSaleEndedText = 10094,
    kSaleNotStartedText = 10095,
};

const ModuleRegistration<GameFashion> registration(MODULE_FASHION);

// Compares with the whole refusal, not with zero, so a value made of several bits would count only
// when all of them are set.
bool has(unsigned refusals, CFashion::Refusal refusal) {
    return (refusals & refusal) == refusal;
}

} // namespace

GameFashion::GameFashion() : GameWindow(kLayout), m_card(engine::makeRef<FashionView>()) {
    LogicFashion* fashions = LogicFashion::getSingleton();
    // Before the card joins: its name has the close button's id and would come first.
    closeOnTap(kClose);
    if (auto* holder = get<ViewGroup>(kCardHolder)) {
        holder->addChild(m_card->getViewGroup());
    }
    onTap(kAction, [this] { onActionTap(); });
    setItems(
        kList, kRowLayout, [fashions] { return fashions->getFashionAmount(); },
        [this](Views row, int position) { fillRow(row, position); });
    onItemTap(kList, [this](int position) {
        playCellSound();
        setIndex(position);
    });

    // Choosing the present place again redraws everything without moving the choice.
    const auto refresh = [this] { setIndex(m_index); };
    subscribe(fashions, LogicFashion::kListChanged, refresh);
    subscribe(fashions, LogicFashion::kWornChanged, refresh);
    subscribe(LogicAttrib::getSingleton(), kAttrDiamonds, refresh);
    // The countdown needs rewriting every second, and this touches only that one text.
    every(1, [this] { showTimeLeft(); });
    setIndex(fashions->getFashionEquip());
}

// Defined here because the header only declares FashionView, and releasing m_card needs the
// complete type.
GameFashion::~GameFashion() = default;

CFashion* GameFashion::current() const {
    return LogicFashion::getSingleton()->getFashionByIndex(m_index);
}

void GameFashion::fillRow(Views row, int position) const {
    const CFashion* fashion = LogicFashion::getSingleton()->getFashionByIndex(position);
    // An icon name of one character or less counts as no icon.
    row.setImage(kRowIcon, fashion && fashion->row->icon.size() > 1 ? fashion->row->icon : "");
    row.setText(kRowName, fashion ? fashion->row->name : "");
    row.setText(kRowStatus, fashion ? clientText(fashion->getStatusStrID()) : "");
    row.setVisible(kRowLimitedMark, fashion && fashion->isTimeLimitFashion());
    row.root()->setSelected(position == m_index);
}

void GameFashion::setIndex(int index) {
    if (const CFashion* fashion = LogicFashion::getSingleton()->getFashionByIndex(index)) {
        // Must be set before the list is refreshed, because fillRow compares each position with
        // it. A place without a fashion changes nothing, and the former choice stays.
        m_index = index;
        refreshList(kList);
        m_card->setFashionByIndex(index);
        updateIndex(*fashion);
    }
}

void GameFashion::updateIndex(const CFashion& fashion) const {
    // Goes first, since it puts the button and price in their normal state and showRefusal then
    // overwrites parts of it.
    showAction(fashion);
    setVisible(kTimeLeft, !fashion.isDefault());
    if (fashion.isDefault()) {
        return;
    }
    if (const unsigned refusals = fashion.checkFashionStatus(); refusals != 0) {
        showRefusal(fashion, refusals);
    }
    showTimeLeft();
}

// An owned fashion offers wearing and shows no price. A worn one offers renewal and any other
// offers buying, both with the price. The default outfit has no price, so its button shows only
// while it can be put on.
void GameFashion::showAction(const CFashion& fashion) const {
    const bool wearable = fashion.status == Status::Owned;
    const bool priced = !wearable && !fashion.isDefault();
    setVisible(kAction, wearable || priced);
    // Undoes the disabling that a refusal of the fashion shown before may have left.
    setEnabled(kAction, true);
    setText(kAction, clientText(wearable ? kWearText : fashion.status == Status::Worn ? kRenewText : kBuyText));
    setVisible(kPriceMark, priced);
    setVisible(kPrice, priced);
    setNumber(kPrice, fashion.row->diamondPrice);
}

// Several refusals can hold at once, but only the first in this order is told. The two about the
// sale go on the button itself; the others go where the price stood.
void GameFashion::showRefusal(const CFashion& fashion, unsigned refusals) const {
    const CDatasetFashionData& row = *fashion.row;
    std::string reason;
    setEnabled(kAction, false);
    if (has(refusals, CFashion::kVipTooLow)) {
        reason = clientText(kNeedsVipText, row.requiredVipLevel);
    } else if (has(refusals, CFashion::kSaleNotStarted)) {
        setText(kAction, clientText(kSaleNotStartedText));
    } else if (has(refusals, CFashion::kSaleEnded)) {
        setText(kAction, clientText(kSaleEndedText));
    } else if (has(refusals, CFashion::kLimitReached)) {
        reason = clientText(kSoldOutText);
    } else if (has(refusals, CFashion::kLevelTooLow)) {
        reason = clientText(kNeedsLevelText, row.requiredLevel);
    } else if (has(refusals, CFashion::kLacksDiamonds)) {
        // The button stays usable here, because its tap leads to the offer to open the mall in
        // onActionTap.
        setEnabled(kAction, true);
        reason = clientText(kNeedsDiamondsText, row.diamondPrice);
    }
    setVisible(kPriceMark, false);
    // The sale texts leave the reason empty, so the price view is hidden for them.
    setVisible(kPrice, !reason.empty());
    setText(kPrice, reason);
}

void GameFashion::showTimeLeft() const {
    using namespace std::chrono;
    const CFashion* fashion = current();
    if (!fashion || fashion->isDefault()) {
        return;
    }
    if (!fashion->isHeld()) {
        return setText(kTimeLeft, clientText(kNoTimeText));
    }
    const seconds left{fashion->getTimeRemainder()};
    const auto wholeDays = floor<days>(left);
    // The whole days are taken off first, or they would be counted as hours: 93784 seconds give 1
    // day, 2 hours, 3 minutes and 4 seconds, not 26 hours.
    const hh_mm_ss rest{left - wholeDays};
    setText(kTimeLeft, clientText(kTimeLeftText, wholeDays.count(), rest.hours().count(), rest.minutes().count(),
                                  rest.seconds().count()));
}

void GameFashion::onActionTap() {
    const CFashion* fashion = current();
    if (!fashion) {
        return;
    }
    const int price = fashion->row->diamondPrice;
    const auto askFirst = [this](std::string message) {
        // Confirming comes later, so runAction looks up the current fashion again instead of using
        // the pointer held here.
        ask(bag::greenQuestion(std::move(message), [this] { runAction(); }));
    };
    if (const unsigned refusals = fashion->checkFashionStatus(); refusals != 0) {
        // A lack of diamonds is the only refusal that gets an answer; with any other the tap does
        // nothing.
        if (has(refusals, CFashion::kLacksDiamonds)) {
            ask({.message = clientText(kOfferMallText, price),
                 .middle = {{.caption = clientText(bag::kAgreeText), .action = [] { open(MODULE_MALL); }}}});
        }
    } else if (fashion->status == Status::Worn) {
        askFirst(clientText(kAskRenewText, price));
    } else if (LogicFashion::wornTypeId() != 0) {
        askFirst(clientText(fashion->status == Status::Owned ? kAskWearText : kAskBuyText));
    } else {
        runAction();
    }
}

void GameFashion::runAction() const {
    CFashion* fashion = current();
    if (fashion && fashion->status == Status::Owned) {
        LogicFashion::getSingleton()->sendEquipFashion(*fashion);
    } else if (fashion) {
        // Any fashion that is not in the Owned state ends here, so renewing a worn one sends the
        // same request as buying.
        LogicFashion::getSingleton()->sendBuyFashion(*fashion);
    }
}
