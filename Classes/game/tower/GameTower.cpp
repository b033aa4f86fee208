// The tower's hall: the floors to start from, the tower ranking, the hero's progress and the floor awards.
#include "app/ui/drawable/DrawableImage.h"
#include "data/Tables.h"
#include "data/records/MonsterRecords.h"
#include "data/records/WorldRecords.h"
#include "engine/scene/Sprite.h"
#include "game/common/BriefSpinner.h"
#include "game/common/GameWindow.h"
#include "game/common/ModuleResInfo.h"
#include "game/common/PriceCheck.h"
#include "game/rank/ContestViews.h"
#include "logic/logicHero/LogicAttrib.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicProp/LogicProp.h"
#include "logic/logicRank/LogicRank.h"
#include "logic/logicTeam/LogicTeam.h"
#include "logic/logicTower/LogicTower.h"
#include "net/messages/RankMessages.h"
#include "scene/ModuleManager.h"
#include "util/CommonTexts.h"
#include "util/FileUtils.h"

namespace {

using namespace Contest;

constexpr int kLayout = 10000209;
constexpr int kFloorRowLayout = 10000211;
// Ids without a number follow the one before, so kContinue is 32 and kPaidContinue 37. The order
// within each run is therefore part of the match with the layout.
enum ViewId {
    kClose = 10,
    kFloorList = 20,
    kEnter = 31,
    kContinue,
    kContinuesLeft,
    kBestFloor,
    kStaminaCost,
    kStamina,
    kPaidContinue,
    kOwnPlace = 41,
    kView,
    kFirstAward = 51,
    kSecondAward,
    kCollect,
    kAwardFloor,
    kStaminaNote = 63,
    kClimbTab = 101,
    kRankTab,
    kNextFloor = 321,
    kRankPanel = 1001,
    kClimbPanel,
    kBackdrop = 10086,
    kRankList = 100001
};
enum FloorRowViewId { kFloorButton = 100, kFloorName, kFloorStripe = 106 };
// These count on in the same way: kAwardFloorText is 30006 and kFloorText 30009.
enum Text {
    kNextFloorText = 30001,
    kBestFloorText = 30003,
    kAwardFloorText,
    kOwnPlaceText,
    kUnrankedText,
    kFloorText,
    kPaidContinueText = 30022,
    kStaminaOverText = 30070,
    kStaminaText,
    kStaminaShortText,
    kNoRecoveryText = 30081,
    kRecoveryText = 50139
};
constexpr int kInTeamTip = 1208;

constexpr int kFloorsPerGroup = 10;
constexpr int kLastRankedPlace = 20;
constexpr int kRecoveryMinutes = 3;
constexpr int kRecoveryPoints = 5;
constexpr engine::Rect kBackdropCut{780, 20, 610, 540};
constexpr std::uint8_t kBackdropOpacity = 90;

LogicTower& tower() {
    return *LogicTower::getSingleton();
}

// The floor after this one, or the same floor when there is none above it.
int nextOrTop(int floor) {
    return LogicTower::isValidFloor(floor + 1) ? floor + 1 : floor;
}

// Groups count from 0, and one opens when the last floor of the group before it has been reached:
// group 2 needs a best floor of 20 and starts at 21.
bool isGroupOpen(int group) {
    return tower().info.bestFloor >= group * kFloorsPerGroup;
}

int firstFloorOf(int group) {
    return group * kFloorsPerGroup + 1;
}

// Rounds up, so a last group that is not full still gets a row: 95 floors give 104 / 10 = 10
// groups, and 90 give 99 / 10 = 9.
int groupCount() {
    return (static_cast<int>(allRows<CDatasetBabelData>().size()) + kFloorsPerGroup - 1) / kFloorsPerGroup;
}

// Tells the player why not.
bool checkCanClimb() {
    // The team comes first, so a hero in a team is refused before stamina is looked at.
    if (LogicTeam::getSingleton()->haveTeam()) {
        toastTip(kInTeamTip);
        return false;
    }
    return checkStamina(tower().getWasteStamina());
}

void sendContinue() {
    showBriefSpinner();
    tower().requestFollowChallengeTower();
}

// The constructor wires the taps and subscriptions, then fills the views once. Later changes come
// through events: gold, diamonds and stamina lead to updateSp, an answer about the floor award to
// updateView, and a new ranking to the rank list and the hero's own place. The floor list only
// chooses m_group; entering and continuing send the requests, both after checkCanClimb.
class GameTower : public GameWindow {
public:
    GameTower() : GameWindow(kLayout) {
        showGrayBg();
        closeOnTap(kClose);
        onTap(kClimbTab, [this] { showTab(kClimbTab); });
        onTap(kRankTab, [this] { showTab(kRankTab); });
        onTap(kEnter, [this] { enter(); });
        onTap(kContinue, [this] { continueClimb(); });
        onTap(kView, [this] { viewRankedRole(kRankKindTower, m_rankRow); });
        onTap(kCollect, [] {
            // Asked again at the tap, because the button's state dates from the last updateView.
            if (tower().isCanGetTowerFloorAward()) {
                tower().requestTowerFloorAward();
            }
        });
        for (const EDT_ATTRIBUTE attribute : {kAttrGold, kAttrDiamonds, kAttrStamina}) {
            subscribe(LogicAttrib::getSingleton(), attribute, {&GameTower::updateSp, this});
        }
        subscribe(&tower(), LogicTower::kFloorAwardAnswered, {&GameTower::updateView, this});
        hideSpinnerOnProperties(*this);

        showTab(kClimbTab);
        // Set once, when the window opens. After the top floor there is none to continue to.
        setEnabled(kContinue, LogicTower::isValidFloor(tower().info.climbFloor + 1));
        initList();
        updateView();
        updateSp();
    }

    // The properties module goes with this window, whichever way the window is closed.
    ~GameTower() override { ModuleManager::getSingleton()->closeModule(MODULE_PROPERTIES); }

private:
    void showGrayBg() {
        const auto sprite = FileUtils::getAutoSprite("loginimage/front_queen.jrgb");
        // The sprite is set up again on its own texture with only a cut of it: 610 wide and 540
        // high, starting at 780, 20.
        sprite->initWithTexture(sprite->getTexture(), kBackdropCut, false);
        DrawableImage* picture = DrawableImage::create(this);
        picture->setImage(sprite);
        picture->setFlip(true, false);
        sprite->setOpacity(kBackdropOpacity);
        if (View* backdrop = get(kBackdrop)) {
            backdrop->setBackground(picture, false);
        }
        setEnabled(kBackdrop, false);
    }

    void showTab(ViewId tab) const { Views::showTab({{kClimbTab, kClimbPanel}, {kRankTab, kRankPanel}}, tab); }

    void initList() {
        setItems(kFloorList, kFloorRowLayout, groupCount, [this](Views row, int i) { fillFloorRow(row, i); });
        onItemTap(kFloorList, [this](int group) {
            // A closed group is still stored in m_group, but the enter button is then disabled and
            // fillFloorRow marks no row as selected, so no climb can start from it.
            setEnabled(kEnter, isGroupOpen(group));
            if (isGroupOpen(group)) {
                playRowSound();
            }
            m_group = group;
            refreshList(kFloorList);
        });
        // The count is read from m_rankCount, so the list stays empty until a ranking has arrived.
        setItems(
            kRankList, kRankRowLayout, [this] { return m_rankCount; },
            [this](Views row, int i) { fillRankRow(row, i); });
        onItemTap(kRankList, [this](int index) {
            playRowSound();
            m_rankRow = index;
            refreshList(kRankList);
        });
        // Subscribed before the request below, so that the answer finds a listener. The count must
        // be stored before the refresh, which reads it.
        subscribe(LogicRank::getSingleton(), LogicRank::kListReceived, [this] {
            m_rankCount = LogicRank::getSingleton()->getRankListCountForType(kRankKindTower);
            refreshList(kRankList);
            updateMyRank();
        });
        LogicRank::getSingleton()->requestRankList(kRankKindTower, LogicHeroData::getSingleton()->roleId);
    }

    void fillFloorRow(Views row, int group) const {
        row.setEnabled(kFloorButton, isGroupOpen(group));
        row.setSelected(kFloorButton, isGroupOpen(group) && group == m_group);
        // A row is named after the first floor of its group: row 0 shows floor 1 and row 3 shows
        // floor 31.
        row.setText(kFloorName, clientText(kFloorText, firstFloorOf(group)));
        showStripe(row, kFloorStripe, group % 2 == 1);
    }

    void fillRankRow(Views row, int index) const {
        row.root()->setSelected(index == m_rankRow);
        showStripe(row, kRankStripe, index % 2 == 1);
        // An index without an entry gets a cleared row instead of whatever the row showed before.
        // In an entry the second value is the floor and the first one the time.
        if (const RankInfo* entry = LogicRank::getSingleton()->getRankInfoByIndexAndType(kRankKindTower, index)) {
            showRankRow(row, entry->place, entry->name.view(), clientText(kFloorText, entry->secondValue),
                        StringUtil::formatTime(entry->firstValue, false));
        } else {
            clearRankRow(row);
        }
    }

    // A climb starts at the first floor of the chosen group, so m_group 1 asks for floor 11.
    void enter() const {
        if (checkCanClimb()) {
            showBriefSpinner();
            tower().requestEnterTower(firstFloorOf(m_group));
        }
    }

    // A continue that isCanContinue allows is sent straight away. Otherwise the player is asked
    // about the price in diamonds, and only agreeing leads on to the request or to the offer of
    // more diamonds.
    void continueClimb() const {
        if (!checkCanClimb()) {
            return;
        }
        if (tower().isCanContinue()) {
            return sendContinue();
        }
        // The diamonds are counted when the player agrees, not when the question appears, so a
        // balance that changes in between is respected. The lambda captures nothing and does not
        // depend on this window.
        const auto pay = [] { tower().isEnoughDiamondsToContinue() ? sendContinue() : offerDiamonds(); };
        ask({.message = clientText(kPaidContinueText, tower().getDiamondEnter()),
             .right = {{.action = pay, .green = true}}});
    }

    // The count of continues and the note on paying replace each other: the count is enabled while
    // isCanContinue holds, and the note is visible when it does not.
    void updateView() {
        setEnabled(kCollect, tower().isCanGetTowerFloorAward());
        setEnabled(kContinuesLeft, tower().isCanContinue());
        setVisible(kPaidContinue, !tower().isCanContinue());
        updateViewValue();
    }

    void updateViewValue() const {
        const TowerInfo& info = tower().info;
        setNumber(kContinuesLeft, info.continuesLeft);
        setText(kNextFloor, clientText(kNextFloorText, nextOrTop(info.climbFloor)));
        setText(kBestFloor, clientText(kBestFloorText, info.bestFloor));
        updateMyRank();

        // The award on show is the one after the last taken: taken up to 4 shows floor 5. Once the
        // top floor's award is taken, that floor stays on show.
        const int awardFloor = nextOrTop(info.floorAwardTakenUpTo);
        setText(kAwardFloor, clientText(kAwardFloorText, awardFloor));
        const auto* floor = findRow<CDatasetBabelData>(awardFloor);
        const auto* drop = floor ? LogicTower::QueryByGroupId(floor->dropGroup) : nullptr;
        // Only the first two sundries of the drop have a view. A missing floor or drop leaves both
        // texts empty.
        setText(kFirstAward, drop ? "x" + std::to_string(drop->sundries[0].count) : "");
        setText(kSecondAward, drop ? "x" + std::to_string(drop->sundries[1].count) : "");
    }

    // Only places 1 to 20 are shown as a number; 0, a negative place or 21 reads as unranked.
    // Called on each ranking that arrives as well as from updateViewValue.
    void updateMyRank() const {
        const int place = LogicRank::getSingleton()->getCurrHeroRank(kRankKindTower);
        setText(kOwnPlace,
                place >= 1 && place <= kLastRankedPlace ? clientText(kOwnPlaceText, place) : clientText(kUnrankedText));
    }

    void updateSp() {
        const LogicHeroData& hero = *LogicHeroData::getSingleton();
        // Strictly above the cap: 130 of 120 gets the over-cap text and the note that nothing
        // recovers, while exactly 120 of 120 still counts as within it. Being over the cap takes
        // precedence over being short for the climb.
        const bool overCap = hero.stamina > hero.staminaMax;
        const Text withinCap = tower().isEnoughSp() ? kStaminaText : kStaminaShortText;
        setNumber(kStaminaCost, tower().getWasteStamina());
        setText(kStamina, clientText(overCap ? kStaminaOverText : withinCap, hero.stamina, hero.staminaMax));
        setText(kStaminaNote,
                overCap ? clientText(kNoRecoveryText) : clientText(kRecoveryText, kRecoveryMinutes, kRecoveryPoints));
    }

    ModuleResInfo m_currencyBar{root()};
    GainEffectScope m_gainEffect{this};
    // Counts from 0. It selects the row in the floor list and the floor that enter asks for.
    int m_group = 0;
    // An index into the ranking, not a place. It keeps its value when a new ranking arrives, so
    // the same row stays selected with whoever is now on it.
    int m_rankRow = 0;
    int m_rankCount = 0;
};

const ModuleRegistration<GameTower> registration(MODULE_TOWER);

} // namespace
