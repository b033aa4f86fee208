/*
 * Pages through the recharge table, where the row at index i describes level i + 1. Opening and
 * turning both set m_privilegePage and then call updateList, which makes the list ask again for
 * its row count and rows. The page counts from 0 and stays between 0 and lastPage, which the index
 * in fillRow relies on.
 */
#include "game/vip/GamePrivilege.h"

#include "app/ui/widget/VerticalList.h"
#include "data/Tables.h"
#include "data/records/ShopRecords.h"
#include "logic/logicHero/LogicHeroData.h"
#include "scene/ModuleRegistry.h"
#include "util/CommonTexts.h"

#include <algorithm>

namespace {

constexpr int kLayout = 10000215;
constexpr int kRowLayout = 10000213;
enum ViewId { kPrevious = 1, kNext = 2, kPageText = 3, kClose = 12, kList = 100 };
enum RowViewId { kLevel = 1000, kPrivileges = 1001, kHighlight = 1002 };
constexpr int kPageNumberText = 40039;
constexpr int kRowsPerPage = 10;

int levelCount() {
    return static_cast<int>(allRows<CDatasetRechargeData>().size());
}

// The last page, counting from 0: 25 levels give 24 / 10 = 2, and 20 give 19 / 10 = 1. An empty
// table gives 0.
int lastPage() {
    return std::max(0, levelCount() - 1) / kRowsPerPage;
}

const ModuleRegistration<GamePrivilege> registration(MODULE_PRIVILEGE);

} // namespace

GamePrivilege::GamePrivilege() : GameWindow(kLayout, kBackKeyCloses) {
    closeOnTap(kClose);
    onTap(kPrevious, [this] { turnBy(-1); });
    onTap(kNext, [this] { turnBy(1); });
    setItems(
        kList, kRowLayout, [this] { return rowCount(); }, [this](Views row, int position) { fillRow(row, position); });
}

void GamePrivilege::onOpen() {
    GameWindow::onOpen();
    const int level = LogicHeroData::getSingleton()->getVipLevel();
    // A level outside the table opens at the first row. Level 13 has index 12, so it opens page 1
    // with row 2 on top.
    const int index = level >= 1 && level <= levelCount() ? level - 1 : 0;
    m_privilegePage = index / kRowsPerPage;
    updateList(index % kRowsPerPage);
}

// The last page may be shorter: with 25 levels, page 2 has min(10, 25 - 20) = 5 rows.
int GamePrivilege::rowCount() const {
    return std::min(kRowsPerPage, levelCount() - m_privilegePage * kRowsPerPage);
}

void GamePrivilege::fillRow(Views row, int position) const {
    const int index = m_privilegePage * kRowsPerPage + position;
    row.setNumber(kLevel, index + 1);
    row.setText(kPrivileges, allRows<CDatasetRechargeData>()[index].privileges);
    row.setVisible(kHighlight, index + 1 == LogicHeroData::getSingleton()->getVipLevel());
}

void GamePrivilege::turnBy(int step) {
    // A step past either end changes nothing, so the arrows need no check of their own.
    if (const int page = m_privilegePage + step; page >= 0 && page <= lastPage()) {
        m_privilegePage = page;
        updateList(0);
    }
}

// A selected arrow is drawn grey.
void GamePrivilege::updateList(int topPosition) const {
    setSelected(kPrevious, m_privilegePage == 0);
    setSelected(kNext, m_privilegePage > 0 && m_privilegePage == lastPage());
    setText(kPageText, clientText(kPageNumberText, m_privilegePage + 1));
    if (auto* list = get<VerticalList>(kList)) {
        list->setJumpIndex(topPosition);
        list->notifyDataChanged();
    }
}
