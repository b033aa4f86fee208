/*
 * Sells star souls for star stones through a paged grid. The constructor wires the taps and the
 * grid callbacks, then showPage sets m_page and refreshes the grid, which asks countOnPage and
 * fillCell for the offers of that page. Tapping a cell stores its offer in m_selected and frames
 * it; exchange() later sends that offer to LogicDivine. The reply comes back as the kExchanged
 * event, which redraws the stone count and leaves page and choice as they are.
 */
#include "game/divinestar/GameExchangestar.h"

#include "data/StarSoulRules.h"
#include "data/Tables.h"
#include "game/divinestar/GameShowStar.h"
#include "game/divinestar/SoulDisplay.h"
#include "logic/logicDivine/LogicDivine.h"
#include "util/CommonTexts.h"

#include <algorithm>
#include <fmt/format.h>

namespace {

using Offer = CDatasetStar_soul_transferData;

constexpr int kLayout = 10000043;
constexpr int kCellLayout = 10000044;
enum ViewId { kExchange = 1, kPrevious = 2, kPage = 3, kNext = 4, kGrid = 5, kStones = 6, kClose = 12, kFrames = 100 };
enum CellViewId { kCell = 400, kName = 402, kAttributes = 403, kPrice = 406, kPreview = 407 };
enum Text { kFirstPageText = 40040, kLastPageText = 40041, kStonesText = 40269, kNoRoomText = 40277 };

constexpr int kPerPage = 6;
constexpr int kNoFrame = -1;

int offerCount() {
    return static_cast<int>(allRows<Offer>().size());
}

int pageCount() {
    // Rounds up, so a part-filled page counts: 14 offers give (14 + 5) / 6 = 3 pages.
    return (offerCount() + kPerPage - 1) / kPerPage;
}

const ModuleRegistration<GameExchangestar> registration(MODULE_EXCHANGE_STAR);

} // namespace

GameExchangestar::GameExchangestar() : GameWindow(kLayout) {
    closeOnTap(kClose);
    onTap(kExchange, [this] { exchange(); });
    onTap(kPrevious, [this] { m_page > 0 ? showPage(m_page - 1) : toastText(kFirstPageText); });
    onTap(kNext, [this] { m_page + 1 < pageCount() ? showPage(m_page + 1) : toastText(kLastPageText); });
    setItems(
        kGrid, kCellLayout, [this] { return countOnPage(); },
        [this](Views cell, int position) { fillCell(cell, position); });
    subscribe(LogicDivine::getSingleton(), LogicDivine::kExchanged, [this] { showStoneNum(); });
    showPage(0);
    showStoneNum();
}

int GameExchangestar::countOnPage() const {
    // The last page may be short: with 14 offers, page 2 holds 14 - 12 = 2 cells.
    return std::clamp(offerCount() - m_page * kPerPage, 0, kPerPage);
}

void GameExchangestar::fillCell(Views cell, int position) {
    // The pointer goes into the table's own row, so the tap handlers can keep it after this call
    // returns.
    const Offer* offer = &allRows<Offer>()[m_page * kPerPage + position];
    const auto* row = findRow<soul::Row>(soul::rowId(offer->id, 1));
    cell.setText(kPrice, std::to_string(offer->starStonePrice) + clientText(kStonesText));
    soul::showParticle(cell, row);
    if (row) {
        cell.setText(kAttributes, soul::attributeList(*row));
        soul::showInQuality(cell, kName, row->name, *row);
    }
    cell.onTap(kCell, [this, offer, position] {
        m_selected = offer;
        showItemFrame(position);
    });
    // A look at the star is no choice of it: the exchange still buys the cell that was picked.
    cell.onTap(kPreview, [offer] { GameShowStar::show({.typeId = offer->id, .level = 1}); });
}

void GameExchangestar::showPage(int page) {
    const bool last = page + 1 >= pageCount();
    m_page = page;
    // The choice goes with its page, otherwise exchange() could buy an offer that is no longer on
    // view.
    m_selected = nullptr;
    setText(kPage, fmt::format("{}/{}", page + 1, pageCount()));
    setEnabled(kPrevious, last || page > 0);
    setEnabled(kNext, !last);
    showItemFrame(kNoFrame);
    // Comes after m_page is set, because the grid callbacks read it.
    refreshList(kGrid);
}

void GameExchangestar::showItemFrame(int position) const {
    for (int frame = 0; frame < kPerPage; ++frame) {
        setVisible(kFrames + frame, frame == position);
    }
}

void GameExchangestar::showStoneNum() const {
    setNumber(kStones, LogicDivine::getSingleton()->getStarStones());
}

void GameExchangestar::exchange() const {
    // Room is checked before the choice, so full storage is reported even when nothing is picked.
    if (LogicDivine::getSingleton()->getFreeStorage() <= 0) {
        toastText(kNoRoomText);
    } else if (m_selected) {
        LogicDivine::getSingleton()->requestExchangStar(m_selected->id, m_selected->starStonePrice);
    }
}
