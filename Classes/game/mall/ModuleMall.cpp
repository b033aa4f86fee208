/*
 * Keeps one tab current and drives three pages from it: updateTabPage sets the title, marks the
 * tab button and shows or hides the pages. Store state comes in through onPerparing and onWorking,
 * the two handlers of the payment listener, and onOpen calls the one that fits the present state
 * itself. The goods and month card pages may not exist yet, so code outside showTab has to check
 * them for null before use.
 */
#include "game/mall/ModuleMall.h"

#include "game/mall/SubMall.h"
#include "game/mall/SubMonthCard.h"
#include "game/mall/SubRecharge.h"
#include "logic/logicPayment/LogicPayment.h"
#include "platform/WebHelper.h"
#include "scene/ModuleRegistry.h"
#include "util/CommonTexts.h"

#include <map>
#include <string_view>
#include <utility>

namespace {

constexpr int kLayout = 10000153;
enum ViewId { kClose = 1, kLiveChat = 4, kTitle = 5, kCostumes = 8 };
enum TextId { kOkText = 50048, kNoBillingText = 60073, kNoItemsText = 60074 };

const std::map<ModuleMall::XmlId, std::string_view> kTitles = {
    {ModuleMall::kRechargeTab, "qmgui/recharge/18.png"},
    {ModuleMall::kGoodsTab, "qmgui/mall/mall.png"},
    {ModuleMall::kMonthCardTab, "qmgui/monthcard/month_card_gift_01.png"},
};

// Builds the page only when it is to be shown. Hiding a page that was never shown does nothing and
// leaves the pointer null.
template <class Page>
void showPage(std::unique_ptr<Page>& page, bool shown, Views mall) {
    if (shown && !page) {
        page = std::make_unique<Page>(mall);
    }
    if (page) {
        page->setVisible(shown);
    }
}

const ModuleRegistration<ModuleMall> registration(MODULE_MALL);

} // namespace

void ModuleMall::openGoods(E_DIAMOND_SHOP_TYPE type) {
    if (auto* mall = open<ModuleMall>(MODULE_MALL)) {
        mall->showMallDirect(type);
    }
}

ModuleMall::ModuleMall() : GameWorker(kLayout) {
    LogicPayment::getSingleton()->addListener(this);
    closeOnTap(kClose);
    onTap(kLiveChat, WebHelper::PostPaymentLiveChat);
    onTap(kCostumes, [] { open(MODULE_FASHION); });
    for (const XmlId tab : {kRechargeTab, kGoodsTab, kMonthCardTab}) {
        onTap(tab, [this, tab] {
            // Tapping the current tab is ignored here; showTab itself has no such check.
            if (tab != m_currentTab) {
                showTab(tab);
            }
        });
    }
    // The current tab starts as kRechargeTab, so this builds m_rechargePage. onPerparing and
    // showStoreItems use that pointer without a check.
    updateTabPage();
}

ModuleMall::~ModuleMall() {
    if (LogicPayment::exists()) {
        LogicPayment::getSingleton()->removeListener(this);
    }
}

void ModuleMall::showTab(XmlId tab) {
    m_currentTab = tab;
    updateTabPage();
}

void ModuleMall::showMallDirect(E_DIAMOND_SHOP_TYPE type) {
    // Must come first: it builds m_goodsPage, which the next line dereferences.
    showTab(kGoodsTab);
    m_goodsPage->showPageDirect(SubMall::pageOf(type));
}

void ModuleMall::updateTabPage() {
    const auto title = kTitles.find(m_currentTab);
    if (title == kTitles.end()) {
        return;
    }
    setImage(kTitle, title->second);
    selectOnly({kRechargeTab, kGoodsTab, kMonthCardTab}, m_currentTab);
    const Views mall(root());
    showPage(m_rechargePage, m_currentTab == kRechargeTab, mall);
    showPage(m_goodsPage, m_currentTab == kGoodsTab, mall);
    showPage(m_monthCardPage, m_currentTab == kMonthCardTab, mall);
}

void ModuleMall::update(float dt) {
    GameWorker::update(dt);
    // Checks that the page exists, not that it is showing, so a lottery spin runs on while another
    // tab is open.
    if (m_goodsPage) {
        m_goodsPage->doUpate(dt);
    }
}

void ModuleMall::onOpen() {
    GameWorker::onOpen();
    m_storeFailureReported = false;
    if (LogicPayment::getSingleton()->isWorking()) {
        onWorking();
    } else {
        onPerparing();
    }
}

// The list is about to be replaced, so what the grid shows can no longer be bought by its position.
void ModuleMall::onPerparing() {
    m_rechargePage->setGridViewVisible(false);
}

void ModuleMall::onWorking() {
    if (LogicPayment::getSingleton()->areItemsReady()) {
        // The exchange returns the old flag and sets it, so the first failure after an opening is
        // reported and later ones are silent. Reporting also asks for the items again; without the
        // flag, another failure would bring up the same dialog once more.
        showStoreItems();
    } else if (!std::exchange(m_storeFailureReported, true)) {
        reportStoreFailure();
    }
}

void ModuleMall::showStoreItems() const {
    m_rechargePage->setGridViewVisible(true);
    // A month card page built before the items arrived has no price yet, so it is filled in now.
    if (m_monthCardPage) {
        m_monthCardPage->showPrice();
    }
}

void ModuleMall::reportStoreFailure() {
    LogicPayment& payment = *LogicPayment::getSingleton();
    const int text = payment.isBillingReady() ? kNoItemsText : kNoBillingText;
    payment.requestGetItems();
    ask({.message = clientText(text), .middle = {{.caption = clientText(kOkText)}}});
}
