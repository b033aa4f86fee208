/*
 * Pages through the guilds of the server or through the results of a search, and shows the details
 * of the selected one. m_searching chooses the source: a turn in the plain list asks the server
 * for the page and waits for its event, while a turn in a search result is drawn at once. Both
 * ways meet in showPage(), which selects the first row and so requests its details. Nothing here
 * sets m_searching back, so after a successful search the window stays with results until it
 * closes.
 */
#include "game/guild/GameGuild.h"

#include "app/ui/widget/EditTextView.h"
#include "game/common/PriceCheck.h"
#include "game/guild/GameGuildCreate.h"
#include "game/guild/GuildViews.h"
#include "logic/logicGuild/GuildLogic.h"
#include "logic/logicGuild/GuildRules.h"
#include "util/CommonTexts.h"

#include <algorithm>
#include <utility>

using guild::logic;

namespace {

constexpr int kLayout = 10000103;
constexpr int kRowLayout = 10000106;

enum ViewId {
    kList = 1,
    kSearchEntry = 2,
    kPrevious = 3,
    kPageLabel = 4,
    kNext = 5,
    kLeader = 6,
    kPower = 7,
    kPurpose = 8,
    kApply = 9,
    kFound = 10,
    kClose = 11,
    kSearch = 12,
    kPaper = 13,
};
enum RowViewId { kSelectionMark = 105, kStripe = 107 };

enum Text { kFoundText = 40056, kAppliedText = 40058, kEmptySearchText = 40160 };
// Pairs of the server's result and the text that explains it; a result without a pair shows no
// text.
constexpr std::pair<int, int> kRefusalTexts[] = {
    {kGuildFull, 40059}, {kGuildAlreadyApplied, 40060}, {kGuildLevelTooLow, 40061}, {kGuildPowerTooLow, 40062}};
constexpr int kSearchTooLongTip = 209;

constexpr int kMaxSearchLength = 16; // characters in the entry, bytes in the search
constexpr engine::Color3B kFoundColor{78, 195, 15};

const ModuleRegistration<GameGuild> registration(MODULE_GUILD);

// Runs once the player has confirmed the question, so the gold is checked at that moment and the
// form opens only if there is enough.
void openFoundingForm() {
    if (checkGold(guild::kFoundingGold)) {
        GameGuildCreate::show(GameGuildCreate::EuseMode::Found);
    }
}

} // namespace

GameGuild::GameGuild() : GameWindow(kLayout) {
    get<EditTextView>(kSearchEntry)->setMaxLength(kMaxSearchLength);
    // Without pages the list has no rows, whatever guilds GuildLogic still holds.
    setItems(
        kList, kRowLayout, [this] { return m_pageCount > 0 ? static_cast<int>(shownGuilds().size()) : 0; },
        [this](Views row, int position) { fillRow(row, position); });
    onItemTap(kList, [this](int row) { select(row); });
    onTap(kPrevious, [this] { turnPage(-1); });
    onTap(kNext, [this] { turnPage(1); });
    onTap(kSearch, [this] { search(); });
    onTap(kApply, [this] { apply(); });
    onTap(kFound,
          [this] { ask(guild::plainQuestion(clientText(kFoundText, guild::kFoundingGold), openFoundingForm)); });
    onTap(kClose, [this] { onBackKeyClose(); });
    // A member of a guild only looks at the others: she can neither apply nor found one.
    if (logic()->hasGuild()) {
        setGuildSearchMode();
    }
    // With page 1 of 0 both arrows start grey, until the first answer brings a page count.
    updateTurnPageBtn();
    // The events are followed before the first page is requested, so that its answer finds a
    // listener.
    followGuilds();
    logic()->requestGuildList(m_page);
}

void GameGuild::followGuilds() {
    subscribe(logic(), GuildLogic::kListPageArrived, {&GameGuild::onUpdateGuildList, this});
    subscribe(logic(), GuildLogic::kDetailArrived, {&GameGuild::showDetail, this});
    // This finishes a search that search() had to put off; it takes the text that stands in the
    // entry now, not the one at the tap.
    subscribe(logic(), GuildLogic::kListComplete, [this] { logic()->setSearchCondition(getText(kSearchEntry)); });
    subscribe(logic(), GuildLogic::kSearchFound, {&GameGuild::onGuildSearch, this});
    subscribe(logic(), GuildLogic::kSearchMissed, {&GameGuild::onGuildCanSearchNothing, this});
    subscribe(logic(), GuildLogic::kApplied, [] { toastText(kAppliedText); });
    subscribe(logic(), GuildLogic::kApplyFailed, {&GameGuild::onJoinGuildFailed, this});
    // Passed on as the event that the founding form fires too, so that joining and founding close
    // this window in the same way.
    subscribe(logic(), GuildLogic::kGuildArrived, [] { logic()->fireEvent(GuildLogic::kEnteredGuild); });
    subscribe(logic(), GuildLogic::kEnteredGuild, [this] { close(); });
}

void GameGuild::setGuildSearchMode() {
    setVisible(kFound, false);
    setVisible(kApply, false);
}

// Selecting rows has filled the shared detail record with other guilds. Asking for the hero's own
// guild again on the way out puts its details back for the guild pane. The close button takes this
// path as well.
bool GameGuild::onBackKeyClose() {
    logic()->requestGuildDetail(logic()->getGuildId());
    return GameWindow::onBackKeyClose();
}

std::span<const GuildSummary> GameGuild::shownGuilds() const {
    return m_searching ? logic()->getSearchPerPageGuild(m_page) : logic()->getGuildPage();
}

void GameGuild::fillRow(Views row, int position) const {
    const GuildSummary& shown = shownGuilds()[position];
    const bool selected = position == m_selectedRow;
    const engine::Color3B listColor = selected ? guild::kSelectedColor : guild::kLedgerColor;
    row.setVisible(kSelectionMark, selected);
    row.setVisible(kStripe, position % 2 == 0);
    // The number counts across pages: with ten rows to a page, position 4 on page 3 shows 2 * 10 +
    // 4 + 1 = 25. In a search result the selected row keeps the green of the others, and only the
    // mark tells it apart.
    guild::fillColumns(row, m_searching ? kFoundColor : listColor,
                       {std::to_string((m_page - 1) * GuildLogic::kPageSize + position + 1), shown.name.str(),
                        std::to_string(shown.level),
                        guild::fraction(shown.memberCount, GuildLogic::getGuildMaxMemberByLevel(shown.level))});
}

// The row is checked against the current page because showPage() selects row 0 even when the page
// is empty; then no details are requested, but the list is still redrawn.
void GameGuild::select(int row) {
    m_selectedRow = row;
    if (row < std::ssize(shownGuilds())) {
        logic()->requestGuildDetail(shownGuilds()[row].guildId);
    }
    refreshList(kList);
}

void GameGuild::showPage() {
    setText(kPageLabel, guild::fraction(m_page, m_pageCount));
    // The green of a search result needs the dark ground.
    setVisible(kPaper, !m_searching);
    updateTurnPageBtn();
    select(0);
}

void GameGuild::updateTurnPageBtn() const {
    guild::setGreyed(Views(root()), kPrevious, m_page <= 1);
    guild::setGreyed(Views(root()), kNext, m_page >= m_pageCount);
}

void GameGuild::turnPage(int step) {
    // The upper bound is at least 1, since std::clamp needs bounds in order even while there are
    // no pages. On page 1 of 4 a step back stays on 1, and on page 4 a step on stays on 4.
    m_page = std::clamp(m_page + step, 1, std::max(m_pageCount, 1));
    if (m_searching) {
        return showPage();
    }
    updateTurnPageBtn();
    // m_page has moved already, but the label and the selection wait for kListPageArrived.
    logic()->requestGuildList(m_page);
}

void GameGuild::search() {
    const std::string text = getText(kSearchEntry);
    if (text.empty()) {
        toastText(kEmptySearchText);
    } else if (text.size() > kMaxSearchLength) {
        toastTip(kSearchTooLongTip);
        setText(kSearchEntry, "");
    } else if (logic()->isListStale()) {
        // The search does not run yet; the handler of kListComplete starts it.
        logic()->setSearchListTag(m_pageCount);
    } else {
        logic()->setSearchCondition(text);
    }
}

void GameGuild::apply() const {
    // A tap before the first page has come, or on an empty one, has no guild to apply to.
    if (m_pageCount > 0 && m_selectedRow < std::ssize(shownGuilds())) {
        logic()->requestApplyToGuild(shownGuilds()[m_selectedRow].guildId);
    }
}

void GameGuild::showDetail() const {
    const GuildDetail& detail = logic()->getGuildDetail();
    setText(kLeader, detail.leaderName);
    setNumber(kPower, detail.fightPower);
    setText(kPurpose, detail.declaration);
}

void GameGuild::onUpdateGuildList(const EventListInfo& event) {
    // During a search m_pageCount belongs to the result, so a list page that arrives late must not
    // replace it.
    if (!m_searching) {
        m_pageCount = event.pageCount;
    }
    showPage();
}

void GameGuild::onGuildSearch(const EventListInfo& event) {
    // Set before showPage(), which picks its rows by this flag.
    m_searching = true;
    m_page = 1;
    m_pageCount = event.searchPageCount;
    showPage();
}

void GameGuild::onGuildCanSearchNothing() {
    // A miss leaves the plain list as it is. After an earlier hit it empties the window instead,
    // and the label counts 0 pages.
    if (m_searching) {
        m_page = m_pageCount = 0;
        showPage();
    }
}

void GameGuild::onJoinGuildFailed(const EventApply& event) const {
    for (const auto& [result, text] : kRefusalTexts) {
        if (result == event.result) {
            toastText(text);
        }
    }
}
