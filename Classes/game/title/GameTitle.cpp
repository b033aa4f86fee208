/*
 * Lists titles on the left and shows one of them on the right. There is one adapter for the
 * obtained titles and one for each type, made in the constructor and looked up by type. Taps, tab
 * changes and news from LogicTitle all end in updateRightPane(), which fills, keeps or clears the
 * pane and then has every list redrawn. Wearing a title is a request, and its answer comes back as
 * kWornChanged.
 */
#include "game/title/GameTitle.h"

#include "app/ui/widget/NodeHostView.h"
#include "app/ui/widget/VerticalList.h"
#include "data/Tables.h"
#include "data/records/HeroRecords.h"
#include "game/backpack/PropDisplay.h"
#include "game/title/TitleListAdapter.h"
#include "landbattle/entity/LandPlayer.h"
#include "landbattle/entity/LandTitle.h"
#include "logic/logicTitle/LogicTitle.h"
#include "util/CommonTexts.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <fmt/format.h>

namespace {

constexpr int kLayout = 10000208;
enum TextId { kForeverText = 30039, kFirstBonusText = 30040, kNothingShownText = 30100 };

// The loops run from 1 to this value, so Special has to stay the last of the types and the numbers
// must have no gaps.
constexpr int kTypes = static_cast<int>(TitleType::Special);

const ModuleRegistration<GameTitle> registration(MODULE_TITLE);

std::string localTimeText(std::time_t seconds) {
    std::tm parts{};
    std::array<char, 32> text{};
    if (!localtime_r(&seconds, &parts)) {
        return {};
    }
    // strftime returns the number of characters written, which becomes the length of the string. A
    // text such as "2024-05-01 09:30" takes 16 of the 32; one that did not fit would give 0 and so
    // an empty string.
    return {text.data(), std::strftime(text.data(), text.size(), "%Y-%m-%d %H:%M", &parts)};
}

std::string expiryText(const CDatasetTitleData& row) {
    switch (row.type) {
    case TitleType::Permanent:
    case TitleType::Special: return clientText(kForeverText);
    case TitleType::UntilDate: return GameTitle::formatFixedExpiry(row.expiryDate);
    case TitleType::Timed:
        // The end of a timed title is known only once the hero has it; until then the text is
        // empty.
        if (const auto* title = LogicTitle::getSingleton()->getTitleById(row.id); title && title->obtained) {
            return localTimeText(static_cast<std::time_t>(title->expireTime));
        }
    }
    return {};
}

} // namespace

// Turns "20240131T235900" into "2024-01-31 23:59:00". There must be exactly one T, with at least 8
// characters before it and 6 after; otherwise the result is empty, as for "20240131T2359". Further
// characters on either side are dropped, and whether the rest are digits is not checked.
std::string GameTitle::formatFixedExpiry(std::string_view text) {
    constexpr std::size_t kDateLength = 8;
    constexpr std::size_t kTimeLength = 6;
    if (std::ranges::count(text, 'T') != 1) {
        return {};
    }
    const std::string_view date = text.substr(0, text.find('T'));
    const std::string_view time = text.substr(date.size() + 1);
    if (date.size() < kDateLength || time.size() < kTimeLength) {
        return {};
    }
    return fmt::format("{}-{}-{} {}:{}:{}", date.substr(0, 4), date.substr(4, 2), date.substr(6, 2), time.substr(0, 2),
                       time.substr(2, 2), time.substr(4, 2));
}

GameTitle::GameTitle() : GameWindow(kLayout, kBackKeyCloses) {
    closeOnTap(kClose);
    onTap(kObtainedTab, [this] { showObtained(); });
    onTap(kAllTab, [this] { showAll(); });
    onTap(kSet, [this] { wear(m_shownTitleId); });
    onTap(kRemove, [this] { wear(0); });
    // The obtained list has to be added first and the types in rising order, because adapterOf()
    // uses the type as an index into m_adapters.
    addList(TitleListAdapter::kObtained);
    for (int type = 1; type <= kTypes; ++type) {
        addList(type);
        onTap(toggleOf(type), [this, type] { toggleSection(type); });
    }
    showTab(kAllTab);
    showSections();
    // Runs after the lists exist, since it notifies their adapters. Without a worn title the pane
    // starts out cleared.
    updateRightPane(LogicTitle::wornTitleId(), true);

    LogicTitle* titles = LogicTitle::getSingleton();
    subscribe(titles, LogicTitle::kWornChanged,
              [this](const UpdateTitleInfoEventArgs& worn) { updateRightPane(worn.titleId, false); });
    subscribe(titles, LogicTitle::kTitleExpired, [this] { onTitlesChanged(); });
    subscribe(titles, LogicTitle::kTitlesChanged, [this] { onTitlesChanged(); });
}

GameTitle::~GameTitle() = default;

TitleListAdapter& GameTitle::adapterOf(int type) const {
    return *m_adapters[static_cast<std::size_t>(type)];
}

void GameTitle::addList(int type) {
    const int id = type == TitleListAdapter::kObtained ? kObtainedList : listOf(type);
    m_adapters.push_back(engine::makeRef<TitleListAdapter>(type));
    if (auto* list = get<VerticalList>(id)) {
        list->setAdapter(m_adapters.back());
    }
    onItemTap(id, [this, type](int position) {
        playCellSound();
        // The focus is set first, because the adapter then translates it into the title's id.
        adapterOf(type).setFocus(position);
        updateRightPane(adapterOf(type).getFocusTitleId(), false);
    });
}

// The lists

void GameTitle::showTab(ViewId tab) const {
    Views::showTab({{kObtainedTab, kObtainedList}, {kAllTab, kSections}}, tab);
}

void GameTitle::showObtained() {
    showTab(kObtainedTab);
    const int focused = adapterOf(TitleListAdapter::kObtained).getFocusTitleId();
    // The title last tapped in this list comes before the worn one. With neither, the pane is
    // cleared rather than left with a title from the other tab.
    updateRightPane(focused != 0 ? focused : LogicTitle::wornTitleId(), true);
}

void GameTitle::showAll() {
    showTab(kAllTab);
    // An open section without a tapped title gives no title to show, and the pane then keeps what
    // it has.
    updateRightPane(m_expandedType != 0 ? adapterOf(m_expandedType).getFocusTitleId() : LogicTitle::wornTitleId(),
                    false);
}

void GameTitle::toggleSection(int type) {
    // Zero means that no section is open. A tap on the open one closes it, and a tap on another
    // replaces it, so at most one is open.
    m_expandedType = type == m_expandedType ? 0 : type;
    showSections();
    showAll();
}

void GameTitle::showSections() const {
    for (int type = 1; type <= kTypes; ++type) {
        const int titles = adapterOf(type).getCount();
        // A type without titles loses its heading altogether.
        setVisible(toggleOf(type), titles > 0);
        setSelected(toggleOf(type), type == m_expandedType);
        setText(countOf(type), fmt::format("({}/{})", LogicTitle::getSingleton()->getTitleTypeCount(type), titles));
        setVisible(listOf(type), type == m_expandedType);
    }
}

// Without a worn title, the one on show is drawn again: it may be the one that was lost.
void GameTitle::onTitlesChanged() {
    for (const auto& adapter : m_adapters) {
        adapter->rebuild();
    }
    // Follows the rebuild, since the counts in the headings come from the adapters.
    showSections();
    const int worn = LogicTitle::wornTitleId();
    updateRightPane(worn != 0 ? worn : m_shownTitleId, false);
}

// The right pane

void GameTitle::updateRightPane(int titleId, bool clear) {
    // A title with a row is shown. Without one, clear decides between emptying the pane and
    // leaving it alone.
    if (const auto* row = findRow<CDatasetTitleData>(titleId)) {
        showTitle(*row);
    } else if (clear) {
        m_shownTitleId = 0;
        clearRightPane();
    }
    // The lists are notified even when the pane stays the same, since the worn title may have
    // changed.
    for (const auto& adapter : m_adapters) {
        adapter->notifyDataChanged();
    }
}

void GameTitle::showTitle(const CDatasetTitleData& row) {
    const bool obtained = LogicTitle::getSingleton()->isHasObtainedTitle(row.id);
    // The set button wears the title kept here, so it has to follow whatever the pane shows.
    m_shownTitleId = row.id;
    setText(kSource, row.source);
    setText(kDescription, row.description);
    setText(kExpiry, expiryText(row));
    showBadge(row.id);
    showBonuses(row);
    setVisible(kObtainedMark, obtained);
    setVisible(kMissingMark, !obtained);
    showButtons(obtained, row.id == LogicTitle::wornTitleId());
    // clearRightPane() hides these, so they have to be brought back for the next title.
    for (const ViewId id : {kSourceHeading, kBonusHeading, kExpiryHeading, kBadgeStage}) {
        setVisible(id, true);
    }
}

// With no title to show, the pane says where to find one.
void GameTitle::clearRightPane() const {
    for (const ViewId id : {kSource, kExpiry}) {
        setText(id, "");
    }
    setText(kDescription, clientText(kNothingShownText));
    for (const ViewId id : {kBonuses, kNoBonus, kBadgeStage, kObtainedMark, kMissingMark, kSet, kRemove, kSourceHeading,
                            kBonusHeading, kExpiryHeading}) {
        setVisible(id, false);
    }
    if (auto* host = get<NodeHostView>(kBadge)) {
        host->setContent(nullptr);
    }
}

void GameTitle::showBadge(int titleId) const {
    if (auto* host = get<NodeHostView>(kBadge)) {
        const auto badge = LandTitle::create(titleId);
        const engine::Size room = host->getDesignSize();
        // Places the badge by its own anchor: with an anchor of (0.5, 0.5) in a room of 200 by 100
        // it goes to (100, 50), the middle.
        badge->setPosition({room.width * badge->getAnchorPoint().x, room.height * badge->getAnchorPoint().y});
        host->setContent(badge);
    }
}

void GameTitle::showBonuses(const CDatasetTitleData& row) const {
    std::vector<std::string> lines;
    int text = kFirstBonusText;
    for (const int value : row.attributes.values()) {
        if (value > 0) {
            lines.push_back(clientText(text, value, value));
        }
        // Advances for values of zero too, because each attribute has its own text: the third uses
        // 30042 whether or not the first two give a bonus.
        ++text;
    }
    setVisible(kBonuses, !lines.empty());
    setVisible(kNoBonus, lines.empty());
    // Padded with empty lines, so that the rows a former title filled are blanked. This must come
    // after the visibility is set, as the list is no longer empty from here on.
    lines.resize(BaseAttributes::kCount);
    int id = kFirstBonus;
    for (const std::string& line : lines) {
        setText(id++, line);
    }
}

void GameTitle::showButtons(bool obtained, bool worn) const {
    // The two buttons never show together, and a title that the hero lacks shows neither.
    setVisible(kSet, obtained && !worn);
    setVisible(kRemove, obtained && worn);
}

// The buttons change places at once, ahead of the server's word.
void GameTitle::wear(int titleId) const {
    // Obtained is passed as true because the buttons that lead here are shown only for an obtained
    // title. Id 0 takes the title off, which brings the set button back.
    showButtons(true, titleId != 0);
    LogicTitle::getSingleton()->requestSetTitle(titleId);
}
