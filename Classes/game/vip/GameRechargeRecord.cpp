/*
 * Shows the recharge history one page at a time, with records that LogicVip fetches. A request
 * only notes the page in m_requestedPage; m_recordPage, the page on view, moves when kPageArrived
 * comes. The other two events set the requested page back to the one on view. Each opening starts
 * over from an empty first page.
 */
#include "game/vip/GameRechargeRecord.h"

#include "app/ui/base/View.h"
#include "game/common/GameWindow.h"
#include "game/common/LoadingDialog.h"
#include "logic/logicVip/LogicVip.h"
#include "logic/logicVip/VipRules.h"
#include "util/CommonTexts.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <string>
#include <utility>

namespace {

constexpr int kLayout = 10000217;
constexpr int kRowLayout = 10000214;
enum ViewId { kPrevious = 1, kNext = 2, kPageText = 3, kClose = 12, kList = 100 };
enum RowViewId { kDate = 1000, kDescription = 1001, kStripe = 1002 };
enum TextId {
    kPageNumberText = 40039,
    kFirstPageText = 40040,
    kLastPageText = 40041,
    kBoughtDiamondsText = 40042,
    kBoughtCardText = 40232,
    kEarnedDiamondsText = 40240,
};
constexpr float kSpinnerSeconds = 1;

// A record of an unknown kind gets an empty description but keeps its row and date.
std::string describe(const RechargeInfo& record) {
    switch (record.kind) {
    case vip::kBoughtDiamonds: return clientText(kBoughtDiamondsText, record.amount);
    case vip::kBoughtCard: return clientText(kBoughtCardText, record.amount);
    case vip::kEarnedDiamonds: return clientText(kEarnedDiamondsText, record.amount);
    default: return {};
    }
}

// Only the low half of the time counts.
std::string localDateOf(const RechargeInfo& record) {
    // Passing through an unsigned 32-bit value drops the high half and keeps the rest from turning
    // negative: 0x100000005 becomes 5.
    const auto seconds = static_cast<std::time_t>(static_cast<std::uint32_t>(record.time.get()));
    std::tm local{};
    // Filled with zeros, so a failed conversion returns an empty string.
    std::array<char, 64> text{};
    if (localtime_r(&seconds, &local)) {
        std::strftime(text.data(), text.size(), "%Y-%m-%d %X", &local);
    }
    return text.data();
}

void hideSpinner() {
    LoadingDialogManager::getInstance()->hideDialog();
}

} // namespace

GameRechargeRecord::GameRechargeRecord(GameContext* context) : Views(context, kLayout) {
    onTap(kPrevious, [this] { turnBack(); });
    // There is no check for the end here; it shows only when kPastLastPage comes back. The page on
    // view does not move before an answer, so two quick taps ask for the same page.
    onTap(kNext, [this] { request(m_recordPage + 1); });
    onTap(kClose, [this] { showRecord(false); });
    setItems(
        kList, kRowLayout, [this] { return static_cast<int>(m_records.size()); },
        [this](Views row, int position) { fillRow(row, position); });

    LogicVip* logic = LogicVip::getSingleton();
    subscribe(logic, LogicVip::kPageArrived, {&GameRechargeRecord::onRecordInfo, this});
    subscribe(logic, LogicVip::kPastLastPage, {&GameRechargeRecord::onLastPage, this});
    subscribe(logic, LogicVip::kPageOverfull, {&GameRechargeRecord::onNoRecord, this});
}

void GameRechargeRecord::showRecord(bool shown) {
    root()->setVisible(shown, true);
    // The history brings its own close button.
    if (auto* vip = dynamic_cast<GameWindow*>(root()->getContext())) {
        vip->setPaneOver(shown);
    }
    if (shown) {
        // Empties the list first, so that records from an earlier visit do not stand there while
        // page 1 is on its way. The spinner goes after one second even without an answer, and
        // sooner when one arrives.
        showPage(1, {});
        request(1);
        LoadingDialogManager::getInstance()->showDialog();
        after(kSpinnerSeconds, hideSpinner);
    }
}

void GameRechargeRecord::request(int page) {
    // Noted before the request goes out, because onRecordInfo takes the page number from here.
    m_requestedPage = page;
    LogicVip::getSingleton()->requestRechargeInfo(page);
}

// Page 1 is the first, so going back from it only shows a message and sends nothing.
void GameRechargeRecord::turnBack() {
    if (m_recordPage <= 1) {
        return toastText(kFirstPageText);
    }
    request(m_recordPage - 1);
}

void GameRechargeRecord::showPage(int page, std::vector<RechargeInfo> records) {
    m_recordPage = page;
    // The records must be in place before the refresh, since the row count and fillRow both read
    // them.
    m_records = std::move(records);
    setText(kPageText, clientText(kPageNumberText, page));
    refreshList(kList);
}

void GameRechargeRecord::fillRow(Views row, int position) const {
    const RechargeInfo& record = m_records[position];
    row.setText(kDate, localDateOf(record));
    row.setText(kDescription, describe(record));
    row.setVisible(kStripe, position % 2 == 0);
}

void GameRechargeRecord::onRecordInfo() {
    hideSpinner();
    showPage(m_requestedPage, LogicVip::getSingleton()->getRecords());
}

// The page that was asked for is not coming.
void GameRechargeRecord::onNoRecord() {
    m_requestedPage = m_recordPage;
}

// The records and page number on view stay as they are, and the next request starts from them.
void GameRechargeRecord::onLastPage() {
    hideSpinner();
    toastText(kLastPageText);
    m_requestedPage = m_recordPage;
}
