/*
 * Runs the auction window. Taps change the tab, the chosen tree item and the sort, and these three
 * decide what is asked of LogicAuction. Answers come back as events: new ids or a removed lot lead
 * to a request for page 1, and an arrived page refreshes the page label while the market adapter
 * redraws its rows by itself. The buy, sell and search panels are built at their first use and
 * kept for later ones.
 */
#include "game/auction/Auction.h"

#include "app/ui/widget/ScrollView.h"
#include "app/ui/widget/VerticalList.h"
#include "data/Tables.h"
#include "data/records/ShopRecords.h"
#include "game/common/PriceCheck.h"
#include "logic/GlobalEventSet.h"
#include "logic/logicAuction/LogicAuction.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicProp/LogicProp.h"
#include "logic/logicProp/PropUtil.h"
#include "scene/ModuleRegistry.h"
#include "util/CommonTexts.h"
#include "util/SoundManager.h"

#include <algorithm>
#include <fmt/format.h>
#include <map>
#include <utility>

namespace {

enum Layout { kLayout = 10000013, kSellLayout = 10000017 };
enum TextId {
    kGoldText = 50040,
    kNoText = 50047,
    kYesText = 50048,
    kCancelSaleTitle = 50058,
    kCancelSaleText = 50059,
    kOpenSlotsText = 50060,
    kOpenSlotsTitle = 50061,
};
enum Tip { kNoCategoryTip = 300, kNameTooShortTip = 301 };
constexpr int kRowSound = 57;
// Compared with std::string::size, so it counts bytes, not characters.
constexpr std::size_t kShortestName = 3;

// The category tree, by view id. A title's items follow its id without a gap.
const std::map<int, E_AUCTION_SORT> kTitleSorts = {{Auction::kGoldTitle, kAuctionSortPrice},
                                                   {Auction::kWeaponsTitle, kAuctionSortTime},
                                                   {Auction::kArmourTitle, kAuctionSortTime},
                                                   {Auction::kAccessoriesTitle, kAuctionSortTime},
                                                   {Auction::kGoodsTitle, kAuctionSortPrice}};
// Ids under one title must stay consecutive: clickExpandTitle walks from title + 1 until an id is
// missing here, so a gap would leave the items behind it out of opening and closing. Titles
// themselves must not be keys, or the walk would run on into the next group.
const std::map<int, E_AUCTION_OBJECT> kCategories = {
    {102, kAuctionGoldFirst},   {103, E_AUCTION_OBJECT{1}}, {104, E_AUCTION_OBJECT{2}}, {105, E_AUCTION_OBJECT{3}},
    {106, E_AUCTION_OBJECT{4}}, {107, kAuctionGoldLast},    {202, kAuctionWeapon1},     {203, kAuctionWeapon2},
    {204, kAuctionWeapon4And5}, {302, kAuctionEquip2},      {303, kAuctionEquip3},      {304, kAuctionEquip6},
    {402, kAuctionEquip5},      {403, kAuctionEquip4},      {502, kAuctionItem},        {503, kAuctionSundry},
    {504, kAuctionGem},
};
constexpr std::pair<int, int> kItemCareers[] = {{202, 1}, {203, 2}, {204, 5}};
constexpr std::pair<int, E_AUCTION_SORT> kColumnSorts[] = {{Auction::kByQuality, kAuctionSortQuality},
                                                           {Auction::kByLevel, kAuctionSortLevel},
                                                           {Auction::kByTime, kAuctionSortTime},
                                                           {Auction::kByPrice, kAuctionSortPrice}};

// Constructed during static initialisation, so the window is registered under MODULE_AUCTION
// without a call from elsewhere in this code.
const ModuleRegistration<Auction> registration(MODULE_AUCTION);

LogicAuction& logic() {
    return *LogicAuction::getSingleton();
}

// Slots count from 1 and list rows from 0, so this number is also the index of the first locked
// row: with 3 open slots, rows 0 to 2 are usable and row 3 stands for slot 4.
int openSlots() {
    return LogicHeroData::getSingleton()->auctionSlots;
}

// Adds up the prices of the slots still locked, up to and including lastSlot. With 3 open and
// lastSlot 5 it sums slots 4 and 5. A slot without a table row adds nothing, and a lastSlot that
// is already open gives 0.
int costOfSlotsUpTo(int lastSlot) {
    int cost = 0;
    for (int slot = openSlots() + 1; slot <= lastSlot; ++slot) {
        const auto* row = findRow<CDatasetAuctionData>(slot);
        cost += row ? row->goldPrice : 0;
    }
    return cost;
}

// Runs when the question is answered, by which time the sale may be gone, so the lot is looked up
// again by id and nothing is sent if it is not found.
void cancelSale(std::uint64_t auctionId) {
    if (const AuctionInfo* lot = LogicAuction::findLot(logic().myAuctions(), auctionId)) {
        logic().askCancelAuction(lot->category, auctionId);
    }
}

// Rounds up, so one lot more than a full page makes two pages. No lots still count as one page,
// which keeps the label at 1/1 and lets turnToPage(1) pass its range check.
int pageCount() {
    const int lots = static_cast<int>(logic().auctionIds().size());
    return std::max(1, (lots + LogicAuction::kPageSize - 1) / LogicAuction::kPageSize);
}

} // namespace

Auction::Auction() : GameWindow(kLayout) {
    closeOnTap(kClose);
    for (const XmlId tab : {kMarketTab, kSalesTab}) {
        onTap(tab, [this, tab] { changeTabBtn(tab); });
    }
    for (const auto& [id, sort] : kColumnSorts) {
        onTap(id, [this, sort = sort] { clickTitle(sort); });
    }
    onTap(kExactSearch, [this] { clickExactSearch(); });
    onTap(kRefresh, [this] { clickRefresh(); });
    onTap(kPrevious, [this] { clickLeft(); });
    onTap(kNext, [this] { clickRight(); });
    onTap(kSearch, [this] { clickSearch(); });
    onTap(kSell, [this] { clickSellProp(); });
    onItemTap(kList, [this](int row) { clickRow(row); });
    setVisible(kSpare, false);
    bindTree();
    showTab();
    updatePageView();

    // Either event makes the old page number meaningless, so the view starts again from page 1.
    for (const int event : {LogicAuction::kIdsArrived, LogicAuction::kLotRemoved}) {
        subscribe(&logic(), event, [this] { turnToPage(1); });
    }
    // Only the label and the arrows are updated here; the adapter has its own subscription for the
    // rows.
    subscribe(&logic(), LogicAuction::kPageArrived, [this] { updatePageView(); });
    // The cast relies on kPropChosen being sent with a ULLONGAgrs.
    subscribe(GlobalEventSet::getSingleton(), GlobalEventSet::kPropChosen,
              [this](const EventArgs& args) { eventAddProp(static_cast<const ULLONGAgrs&>(args).value); });
}

// LogicAuction is a singleton and outlives the window, so its state is reset when the window
// closes.
void Auction::onClose() {
    GameWindow::onClose();
    logic().reset();
}

void Auction::bindTree() {
    for (const auto& [title, sort] : kTitleSorts) {
        onTap(title, [this, title = title, sort = sort] { clickExpandTitle(title, sort); });
    }
    for (const auto& entry : kCategories) {
        onTap(entry.first, [this, item = entry.first] { selectCategory(item); });
    }
    for (const auto& [item, career] : kItemCareers) {
        setText(item, PropUtil::careerToWord(career));
    }
}

// The cast needs the window's root to be a ViewGroup.
Views Auction::addPanel(int layoutId) {
    const Views panel(this, layoutId);
    static_cast<ViewGroup*>(root())->addChild(panel.root());
    return panel;
}

// With nothing chosen, m_item is kNoCategory, which is no key of the map, so the result is
// kAuctionOther.
E_AUCTION_OBJECT Auction::category() const {
    const auto item = kCategories.find(m_item);
    return item != kCategories.end() ? item->second : kAuctionOther;
}

bool Auction::checkCategory() const {
    return checkOrTip(m_item != kNoCategory, kNoCategoryTip);
}

// Gold items such as 102 lie below kWeaponsTitle (201) and are refused, as is kNoCategory (100).
// Titles fail the lookup.
bool Auction::isAvailableExpandID(int item) {
    return item > kWeaponsTitle && kCategories.contains(item);
}

void Auction::showTab() {
    const bool market = m_tab == kMarketTab;
    selectOnly({kMarketTab, kSalesTab}, m_tab);
    setVisible(kMarketSide, market);
    setVisible(kMarketBar, market);
    setVisible(kSalesSide, !market);
    setVisible(kSalesBar, !market);
    setVisible(kHint, market && m_item == kNoCategory);
    if (auto* list = get<VerticalList>(kList)) {
        // Both branches are converted to the base pointer because the conditional operator needs
        // one common type.
        list->setAdapter(market ? engine::RefPtr<ListAdapter>(m_market) : engine::RefPtr<ListAdapter>(m_sales));
    }
}

// The exchange stores the new tab and returns the old one, so tapping the open tab does nothing.
// The hero's sales are asked for each time their tab is opened; the market keeps the rows it had.
void Auction::changeTabBtn(XmlId tab) {
    if (std::exchange(m_tab, tab) == tab) {
        return;
    }
    showTab();
    if (tab == kSalesTab) {
        logic().askMyAuctionInfo();
    }
}

void Auction::clickExpandTitle(int title, E_AUCTION_SORT sort) {
    const bool expand = !get(title)->isSelected();
    // Opening a title takes over its sort without asking for anything yet; the next request uses
    // it. The map is ordered by id, so rbegin is kGoodsTitle, which sets its sort on closing too.
    if (expand || title == kTitleSorts.rbegin()->first) {
        m_sort = sort;
    }
    setSelected(title, expand);
    int lastItem = title;
    // For title 201 this passes 202, 203 and 204 and stops at 205, leaving lastItem at 204.
    for (int item = title + 1; kCategories.contains(item); ++item) {
        setVisible(item, expand);
        lastItem = item;
    }
    if (auto* tree = get<ScrollView>(kTree)) {
        // Comes before revealItems, which reads the content's height and the positions of its
        // views.
        tree->notifyContentChanged();
    }
    if (expand) {
        revealItems(title, lastItem);
    }
}

// Scrolls the tree as little as brings an opened title's items into view, keeping the title in view too.
void Auction::revealItems(int title, int lastItem) const {
    auto* tree = get<ScrollView>(kTree);
    const View* head = get(title);
    const View* last = get(lastItem);
    if (!tree || !head || !last || tree->getChildren().empty()) {
        return;
    }
    const View* content = tree->getChildren().front();
    // World y grows upwards and the code takes each view's position as its middle, so half the
    // height leads to an edge. The distances below are measured down from the content's top.
    const float contentTop = content->convertToWorldSpace().y + content->getHeight() / 2;
    const float lastBottom = contentTop - (last->convertToWorldSpace().y - last->getHeight() / 2);
    const float headTop = contentTop - (head->convertToWorldSpace().y + head->getHeight() / 2);
    const float end = std::max(tree->getHeight(), content->getHeight());
    // The position marks the lower edge of the visible part. With a tree 300 high at position 300,
    // a title at 200 and its last item ending at 450, the result is 450. If the items ended at
    // 600, the title's limit of 200 + 300 would win, and 500 keeps the title at the top edge.
    const float position =
        std::min({std::max(tree->getScrollPosition(), lastBottom), headTop + tree->getHeight(), end});
    // Scrolls further down only, so a tree that already shows the items stays where it is.
    if (position > tree->getScrollPosition()) {
        tree->setScrollPosition(position);
    }
}

void Auction::selectCategory(int item) {
    // The old item is cleared before the new one is set, so tapping the chosen item again leaves
    // it selected.
    if (m_item != kNoCategory) {
        setSelected(m_item, false);
    }
    m_item = item;
    setSelected(item, true);
    setVisible(kHint, false);
    m_market->askAuctionId(category(), m_sort);
}

// Pages out of range are ignored. The label shows the new number at once, before the page's lots
// arrive.
void Auction::turnToPage(int page) {
    if (page >= 1 && page <= pageCount()) {
        m_market->turnToPage(category(), page);
        updatePageView();
    }
}

void Auction::clickLeft() {
    turnToPage(m_market->getCurPage() - 1);
}

void Auction::clickRight() {
    turnToPage(m_market->getCurPage() + 1);
}

void Auction::updatePageView() {
    const int page = m_market->getCurPage();
    setText(kPage, fmt::format("{}/{}", page, pageCount()));
    setEnabled(kPrevious, page > 1);
    setEnabled(kNext, page != pageCount());
}

void Auction::clickTitle(E_AUCTION_SORT sort) {
    if (m_tab != kMarketTab || !checkCategory() ||
        (sort == kAuctionSortQuality && propKindOf(category()) != kPropsEquip)) {
        return;
    }
    // A second tap on the current sort asks for no new ids; it re-sorts and fetches the current
    // page again.
    if (sort == m_sort) {
        logic().resortAuctions();
        // Gold categories can be sorted by price alone, so tapping the level column for item 103
        // has no effect.
        turnToPage(m_market->getCurPage());
    } else if (category() > kAuctionGoldLast || sort == kAuctionSortPrice) {
        m_sort = sort;
        m_market->askAuctionId(category(), m_sort);
    }
}

void Auction::clickSearch() {
    if (!checkCategory()) {
        return;
    }
    const std::string name = getText(kSearchName);
    // An empty name lists the whole category again, "ab" brings up the tip, and "abc" is searched
    // for.
    if (name.empty()) {
        m_market->askAuctionId(category(), m_sort);
    } else if (checkOrTip(name.size() >= kShortestName, kNameTooShortTip)) {
        logic().askSearchAuctionId(category(), m_sort, {.name = name});
    }
}

void Auction::clickExactSearch() {
    if (!checkOrTip(isAvailableExpandID(m_item), kNoCategoryTip)) {
        return;
    }
    if (!m_searchPanel) {
        m_searchPanel.emplace(category(), m_sort);
        m_searchPanel->addTo(root()->asGroup());
    }
    // The panel is kept between uses, so it is given the current category and sort at every
    // opening.
    m_searchPanel->show(category(), m_sort);
}

void Auction::clickRefresh() {
    if (m_tab == kSalesTab) {
        logic().askMyAuctionInfo();
    } else if (checkCategory()) {
        m_market->askAuctionId(category(), m_sort);
    }
}

void Auction::clickSellProp() {
    AuctionProp::openPicker();
}

void Auction::clickRow(int row) {
    SoundManager::instance()->playEffectByID(kRowSound);
    if (m_tab == kMarketTab) {
        if (const AuctionInfo* lot = m_market->lotAt(row)) {
            if (!m_buyPanel) {
                m_buyPanel.emplace();
                m_buyPanel->addTo(root()->asGroup());
            }
            m_buyPanel->show(*lot);
        }
    } else if (const AuctionInfo* sale = m_sales->lotAt(row)) {
        // The id is copied into the action because the lot's pointer may no longer be valid when
        // the hero answers.
        askAbout(kCancelSaleTitle, clientText(kCancelSaleText), [id = sale->auctionId.get()] { cancelSale(id); });
    } else if (row >= openSlots()) {
        // An open slot without a sale matches neither case, so a tap there does nothing. The row
        // is counted from 0, so row + 1 is its slot number.
        askAbout(kOpenSlotsTitle, clientText(kOpenSlotsText, costOfSlotsUpTo(row + 1), clientText(kGoldText)),
                 [this, row] { canOpenAuctionGrid(row); });
    }
}

// The cost is worked out again because gold and slots may have changed while the question was
// open. std::cmp_less keeps the comparison right if the two types differ in sign.
void Auction::canOpenAuctionGrid(int row) {
    if (std::cmp_less(LogicHeroData::getSingleton()->gold, costOfSlotsUpTo(row + 1))) {
        return LogicAuction::offerGoldForFee();
    }
    // Sends one request per slot: with 3 open and row 4 tapped, the loop runs for 3 and 4. If the
    // row has been opened meanwhile, it sends none.
    for (int slot = openSlots(); slot <= row; ++slot) {
        logic().askOpenAuctionGrid();
    }
}

void Auction::askAbout(int titleText, std::string message, std::function<void()> action) {
    ask({.title = clientText(titleText),
         .message = std::move(message),
         .left = Question::Button{.caption = clientText(kNoText)},
         .right = Question::Button{.caption = clientText(kYesText), .action = std::move(action), .green = true}});
}

void Auction::eventAddProp(std::uint64_t uid) {
    std::vector<PropCommon> props;
    LogicProp::getSingleton()->getAllBagProps(props, false);
    // The event carries just the uid, so the full prop is found in the bag; if it is no longer
    // there, no panel opens.
    const auto prop = std::ranges::find(props, uid, &PropCommon::uid);
    if (prop == props.end()) {
        return;
    }
    if (!m_sellPanel) {
        m_sellPanel.emplace(addPanel(kSellLayout));
    }
    m_sellPanel->show(*prop);
}
