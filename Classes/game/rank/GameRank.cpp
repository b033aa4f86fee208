// The rankings window: four lists on four tabs, and the hero's own place in each.
#include "data/Tables.h"
#include "data/records/ArenaRecords.h"
#include "data/records/HeroRecords.h"
#include "game/common/BriefSpinner.h"
#include "game/common/DialogCommon.h"
#include "game/common/GameWindow.h"
#include "game/common/ModuleResInfo.h"
#include "game/rank/ContestViews.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicRank/LogicRank.h"
#include "scene/ModuleManager.h"
#include "util/CommonTexts.h"

#include <array>

namespace {

using namespace Contest;

constexpr int kLayout = 10000152;
enum ViewId { kHelp = 3, kView = 4, kOwnPlace = 5, kClose = 10, kFirstTab = 31, kList = 100001, kFirstTitle = 100021 };
enum Text {
    kPlaceText = 30026,
    kNameText,
    kLevelText,
    kGoldText,
    kPowerText,
    kArenaText,
    kCareerText,
    // Counts on to 30033. The help of a tab is this plus m_tab, so the four tabs use 30033 to
    // 30036, and the next text has to be given its number.
    kFirstHelpText,
    kUnrankedText = 30037,
    kOwnPlaceText
};

using ListColumnInfo = std::array<Text, 4>;
// The column titles, by tab and then by column. The number of rows here also decides how many tabs
// the constructor wires up.
constexpr std::array<ListColumnInfo, 4> kColumns{{{kPlaceText, kNameText, kLevelText, kGoldText},
                                                  {kPlaceText, kNameText, kLevelText, kPowerText},
                                                  {kPlaceText, kNameText, kCareerText, kLevelText},
                                                  {kPlaceText, kNameText, kLevelText, kArenaText}}};
constexpr int kOpeningTab = 1;

// An id without a row in the table gives an empty name.
template <class Record>
std::string nameOf(int id) {
    const auto* row = findRow<Record>(id);
    return row ? row->name : std::string();
}

// Opening a tab empties the list and asks LogicRank for its ranking; the rows and the hero's place
// appear when kListReceived arrives. Entries are not kept here: the window holds only their number
// and reads each one from LogicRank when its row is drawn.
class GameRank : public GameWindow {
public:
    GameRank() : GameWindow(kLayout) {
        closeOnTap(kClose);
        onTap(kHelp, [this] { showHelp(); });
        onTap(kView, [this] { viewRankedRole(kind(), m_selected); });
        for (int tab = 0; tab < std::ssize(kColumns); ++tab) {
            onTap(kFirstTab + tab, [this, tab] { openTab(tab); });
        }
        setItems(
            kList, kRankRowLayout, [this] { return m_rowCount; },
            [this](Views row, int i) { updateListItem_RankList(row, i); });
        onItemTap(kList, [this](int index) {
            playRowSound();
            m_selected = index;
            refreshList(kList);
        });
        subscribe(LogicRank::getSingleton(), LogicRank::kListReceived, {&GameRank::onListReceived, this});
        hideSpinnerOnProperties(*this);
        // Comes last, because it refreshes the list and sends the first request, which need the
        // row source and the subscription set up above.
        openTab(kOpeningTab);
    }

    // A properties window opened from here through viewRankedRole does not outlive the rankings.
    ~GameRank() override { ModuleManager::getSingleton()->closeModule(MODULE_PROPERTIES); }

private:
    // Tabs count from 0 and LogicRank's kinds from 1, so tab 3 asks for kind 4.
    int kind() const { return m_tab + 1; }

    void openTab(int tab) {
        showBriefSpinner();
        // m_tab still holds the old tab here. Deselecting it before selecting the new one keeps
        // the tab marked when both are the same.
        setSelected(kFirstTab + m_tab, false);
        setSelected(kFirstTab + tab, true);
        m_tab = tab;
        for (int column = 0; column < std::ssize(kColumns[tab]); ++column) {
            setText(kFirstTitle + column, clientText(kColumns[tab][column]));
        }
        m_selected = 0;
        // With a count of 0 the refresh empties the list, so no row of the old ranking is drawn
        // under the new titles while the answer is awaited.
        m_rowCount = 0;
        refreshList(kList);
        setText(kOwnPlace, clientText(kUnrankedText));
        LogicRank::getSingleton()->requestRankList(kind(), LogicHeroData::getSingleton()->roleId);
    }

    void onListReceived() {
        m_rowCount = LogicRank::getSingleton()->getRankListCountForType(kind());
        refreshList(kList);
        const int place = LogicRank::getSingleton()->getCurrHeroRank(kind());
        // A place of 0 or less means that the hero is not ranked.
        setText(kOwnPlace, place > 0 ? clientText(kOwnPlaceText, place) : clientText(kUnrankedText));
        hideBriefSpinner();
    }

    void updateListItem_RankList(Views row, int index) const {
        row.root()->setSelected(index == m_selected);
        showStripe(row, kRankStripe, index % 2 == 1);
        const RankInfo* entry = LogicRank::getSingleton()->getRankInfoByIndexAndType(kind(), index);
        if (!entry) {
            return clearRankRow(row);
        }
        using enum RankInfo::ValueKind;
        // valueKind tells whether one of the two values is an id to be looked up: a career in the
        // first, an arena level in the second. A value that is not an id is printed as a number.
        const int first = entry->firstValue;
        const std::uint64_t second = entry->secondValue;
        showRankRow(row, entry->place, entry->name.view(),
                    entry->valueKind == FirstIsCareer ? nameOf<CDatasetCareerData>(first) : std::to_string(first),
                    entry->valueKind == SecondIsArenaLevel ? nameOf<CDatasetArena_levelData>(static_cast<int>(second))
                                                           : std::to_string(second));
    }

    void showHelp() const {
        if (DialogCommon* help = ask(
                {.message = clientText(kFirstHelpText + m_tab), .middle = {{.caption = clientText(kConfirmText)}}})) {
            help->setCenterAlign(false);
        }
    }

    ModuleResInfo m_currencyBar{root()};
    int m_tab = 0;
    int m_rowCount = 0;
    int m_selected = 0;
};

const ModuleRegistration<GameRank> registration(MODULE_RANK);

} // namespace
