/*
 * Switches between the goods tabs and the lottery, and opens the purchase page for a tapped cell.
 * The adapter owns the goods type and page number, so each method that changes them calls
 * updatePageText afterwards to bring the pager in line. The lottery and the purchase page are
 * built on first use and then kept.
 */
#include "game/mall/SubMall.h"

#include "app/ui/widget/GridView.h"
#include "game/backpack/PropDisplay.h"
#include "game/mall/MallAdapter.h"
#include "game/mall/SubBuy.h"
#include "game/mall/SubLottery.h"
#include "logic/logicShop/LogicShop.h"
#include "scene/ModuleBase.h"
#include "scene/ModuleManager.h"

#include <algorithm>
#include <fmt/format.h>

namespace {

enum ViewId {
    kPage = 2000,
    kGrid = 2006,
    kPrevious = 2007,
    kPageText = 2008,
    kNext = 2009,
    kVip = 2010,
    kShelf = 2012,
    kPager = 2013,
};

struct GoodsTab {
    SubMall::Page page;
    E_DIAMOND_SHOP_TYPE type;
};
// The lottery has no row on purpose: being absent from this table is how pageOf and clickTabBtn
// recognise it. A new goods tab needs a row here as well as a place in the two lists of tabs
// below.
constexpr GoodsTab kGoodsTabs[] = {{SubMall::kHotPage, kShopTab1},
                                   {SubMall::kMaterialPage, kShopTab2},
                                   {SubMall::kGemPage, kShopTab3},
                                   {SubMall::kGiftGoldPage, kShopTabGiftGold}};

} // namespace

SubMall::Page SubMall::pageOf(E_DIAMOND_SHOP_TYPE type) {
    const auto* tab = std::ranges::find(kGoodsTabs, type, &GoodsTab::type);
    return tab != std::end(kGoodsTabs) ? tab->page : kLotteryPage;
}

// The whole mall is kept beside this page's own views, because the lottery is looked up from its
// root and the purchase page is added to it.
SubMall::SubMall(Views mall) : Views(mall.child(kPage)), m_mall(mall), m_goodsAdapter(engine::makeRef<MallAdapter>()) {
    if (auto* grid = get<GridView>(kGrid)) {
        grid->setAdapter(m_goodsAdapter);
    }
    onItemTap(kGrid, [this](int position) { showGoods(position); });
    onTap(kPrevious, [this] { turnPageBy(-1); });
    onTap(kNext, [this] { turnPageBy(1); });
    onTap(kVip, [] {
        ModuleManager::getSingleton()->closeModule(MODULE_MALL);
        ModuleBase::open(MODULE_VIP);
    });
    for (const Page page : {kHotPage, kMaterialPage, kGemPage, kGiftGoldPage, kLotteryPage}) {
        onTap(page, [this, page] { clickTabBtn(page); });
    }
    subscribe(LogicShop::getSingleton(), LogicShop::kGoodsListReady, [this] { eventGoodsListR(); });
    // The start on the lottery also builds SubLottery, even if showPageDirect moves to a goods tab
    // right after.
    clickTabBtn(kLotteryPage);
}

SubMall::~SubMall() = default;

void SubMall::setVisible(bool visible) const {
    Views::setVisible(kPage, visible);
}

void SubMall::showPageDirect(Page page) {
    clickTabBtn(page);
}

void SubMall::eventGoodsListR() const {
    // The new list may be shorter than the old one, so the old page number may no longer exist.
    m_goodsAdapter->rewind();
    updatePageText();
}

void SubMall::clickTabBtn(Page page) {
    const auto* tab = std::ranges::find(kGoodsTabs, page, &GoodsTab::page);
    const bool hasGoods = tab != std::end(kGoodsTabs);
    selectOnly({kHotPage, kMaterialPage, kGemPage, kGiftGoldPage, kLotteryPage}, page);
    for (const int id : {kShelf, kPager, kVip}) {
        Views::setVisible(id, hasGoods);
    }
    if (hasGoods) {
        // setType also requests the goods. The pager shows what is known now and is redrawn by
        // eventGoodsListR when the list is ready.
        m_goodsAdapter->setType(tab->type);
        updatePageText();
    } else if (!m_lotteryPage) {
        m_lotteryPage = std::make_unique<SubLottery>(m_mall);
    }
    // Also runs on goods tabs, to hide a lottery built earlier; its setVisible lifts the pause on
    // gain effects as well.
    if (m_lotteryPage) {
        m_lotteryPage->setVisible(!hasGoods);
    }
}

void SubMall::doUpate(float dt) const {
    // A hidden lottery still gets its frames, so a spin begun before the tab was changed comes to
    // its end.
    if (m_lotteryPage) {
        m_lotteryPage->doUpdate(dt);
    }
}

void SubMall::turnPageBy(int step) const {
    // The adapter may refuse the turn, so the text is taken from its page afterwards and not from
    // the number asked for.
    m_goodsAdapter->turnToPage(m_goodsAdapter->getCurPage() + step);
    updatePageText();
}

// On page 1 of 3 the text is 1/3 with only next enabled; on 3/3 only previous is.
void SubMall::updatePageText() const {
    const int page = m_goodsAdapter->getCurPage();
    const int pages = m_goodsAdapter->getPageMax();
    setText(kPageText, fmt::format("{}/{}", page, pages));
    setEnabled(kPrevious, page > 1);
    setEnabled(kNext, page != pages);
}

void SubMall::showGoods(int position) {
    const auto* goods = m_goodsAdapter->goodsAt(position);
    // A tap on a cell without goods ends here, before the sound.
    if (!goods) {
        return;
    }
    playCellSound();
    if (!m_buyPage) {
        // Added to the mall's root once; later taps refill the same page through show.
        m_buyPage = std::make_unique<SubBuy>(m_mall.root()->getContext());
        m_mall.root()->asGroup()->addChild(m_buyPage->getView());
    }
    m_buyPage->show(*goods);
}
