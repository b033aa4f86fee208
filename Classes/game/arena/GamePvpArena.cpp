// The arena window: the hero's place and its reward, the roles to challenge, the fight records and the rank list.
#include "app/ui/widget/RollBMFontView.h"
#include "data/Tables.h"
#include "data/records/ArenaRecords.h"
#include "game/common/BriefSpinner.h"
#include "game/common/GameWindow.h"
#include "game/common/Hints.h"
#include "game/common/PriceCheck.h"
#include "game/npcshop/NpcShop.h"
#include "game/rank/ContestViews.h"
#include "landbattle/entity/LandHero.h"
#include "logic/logicAthletics/LogicAthletics.h"
#include "logic/logicHero/LogicAttrib.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicProp/LogicProp.h"
#include "util/CommonTexts.h"
#include "util/PlayerUtil.h"

namespace {

using namespace Contest;

constexpr int kLayout = 10000012;
constexpr int kChallengeRowLayout = 10000010;
constexpr int kRecordRowLayout = 10000011;
enum ViewId {
    kClose = 10,
    kFace = 12,
    kName,
    kLevel,
    kPower,
    kShop,
    kChallengesLeft,
    kBuy,
    kChallenge,
    kRecordList,
    kCountdown,
    kFullNote,
    kRestoreNote,
    kNoRecords = 24,
    kChallengeList = 30,
    kChampion,
    kChampionBanner,
    kFirstRewardLine = 81,
    kSecondRewardLine,
    kRewardRate = 90,
    kReward,
    kCollect,
    kFightTab = 101,
    kRankTab,
    // Bases, not ids in use themselves: the place is added, so names are 501 to 503 and faces 601
    // to 603.
    kTopNames = 500,
    kTopFaces = 600,
    kRankPanel = 1001,
    kFightPanel,
    kRankList = 100001,
    kDiamonds = 1000000,
    kBuyDiamonds,
    kMedals = 2000000,
    kPlace = 3000000
};
enum ChallengeRowViewId { kRowFace = 101, kRowName, kRowPlace, kRowLevel, kRowPower, kRowMark = 110 };
enum RecordRowViewId { kRecordLine = 201, kDefeatMark, kRematch, kRecordHighlight };
// Entries without a number continue from the one above, so their order matters:
// kChallengesLeftText comes out as 30053. An entry inserted in the middle would shift those after
// it up to the next explicit number.
enum Text {
    kOwnPlaceText = 30048,
    kLevelText,
    kPowerText,
    kPlaceText,
    kRowLevelText,
    kChallengesLeftText,
    kWonText = 30055,
    kLostText,
    kDefendedText,
    kBeatenText,
    kBuyText,
    kNameText = 30068,
    kRewardRateText = 30076,
    kFirstRewardText,
    kSecondRewardText,
    kTopChallengeText = 30082
};
enum Tip { kNobodyChosenTip = 1601, kSelfTip = 1608, kPlacedTooLowTip = 1612 };

constexpr int kTopPlaces = 3;
constexpr int kLastPlaceToChallengeTop = 100;
constexpr int kBuyPrice = 50;
constexpr int kBuyCount = 5;
constexpr int kMedalSundry = 1;
constexpr float kBannerScanSpeed = 0.3f;

LogicAthletics& arena() {
    return *LogicAthletics::getSingleton();
}

LogicHeroData& heroData() {
    return *LogicHeroData::getSingleton();
}

// Without a hero the place is 0, which the callers treat as neither champion nor too low to
// challenge the top.
int heroPlace() {
    return LogicHeroData::hero() ? LogicHeroData::hero()->getArenaRank() : 0;
}

// Tells the player why not.
bool checkWithinReach(int place) {
    // Bars the first three places to a hero placed below 100: from place 101 a challenge to place
    // 3 is refused, from place 100 it is allowed. Place 4 and lower are open to everyone.
    const bool barred = place >= 1 && place <= kTopPlaces && heroPlace() > kLastPlaceToChallengeTop;
    if (barred) {
        toastTip(kPlacedTooLowTip);
    }
    return !barred;
}

// Picks one of four sentences by who challenged and who lost, and names the other side with that
// side's fight power. A place is passed on only when the hero won a challenge or lost a defence.
std::string describe(const NS_Pvp::stRecordEx& record) {
    const ArenaRecordSaveInfo& fight = record.saved;
    if (record.isHeroChallenger()) {
        const std::string_view name = record.defenderName.view();
        return record.isHeroDefeat() ? clientText(kLostText, name, fight.defenderFightPower)
                                     : clientText(kWonText, name, fight.defenderFightPower, fight.defenderPlace);
    }
    const std::string_view name = record.challengerName.view();
    return record.isHeroDefeat() ? clientText(kBeatenText, name, fight.challengerFightPower, fight.challengerPlace)
                                 : clientText(kDefendedText, name, fight.challengerFightPower);
}

void fillRankRow(Views row, int index) {
    // The stripe is set before the entry is looked up, so rows without an entry keep the
    // alternating pattern too.
    showStripe(row, kRankStripe, index % 2 == 1);
    const RoleArenaInfo* entry = arena().getRankByIndex(index);
    if (!entry) {
        return clearRankRow(row);
    }
    showRankRow(row, entry->place, entry->summary.name.view(), std::to_string(entry->summary.level.get()),
                std::to_string(entry->fightPower.get()));
    // Marks the hero's own row in all four columns. The false case is written as well, so a row
    // filled anew for another role loses its mark.
    for (const int id : {kRankPlace, kRankName, kRankThirdColumn, kRankFourthColumn}) {
        row.setSelected(id, entry->summary.roleId == heroData().roleId);
    }
}

// The spinner shown here is taken down by handleChallengeList when the list arrives.
void requestChallengeList() {
    showBriefSpinner();
    arena().requestGetArenaChallengeList();
}

class GamePvpArena : public GameWindow {
public:
    // Everything is drawn at once from values the client already holds; the subscriptions made
    // before that redraw single parts when their values change.
    GamePvpArena() : GameWindow(kLayout) {
        bindButtons();
        initLists();
        subscribeAll();
        setText(kName, heroData().getName());
        setImage(kFace, faceOf(heroData().getCareer()));
        setText(kLevel, clientText(kLevelText, heroData().getLevel()));
        setText(kPower, clientText(kPowerText, heroData().getFightNum()));
        updateCurrRank();
        updateMedal();
        onAttrChange();
        updateLeftChallengeTime();
        showTab(kFightTab);
        arena().requestQueryArenaReward();
        // Shows the amount known so far without waiting for the query above; a change of the
        // attribute runs this again.
        updataePlaceReward_impl();
    }

private:
    void bindButtons() {
        closeOnTap(kClose);
        onTap(kShop, [] { NpcShop::openFor(NpcShop::kTokenExchange); });
        onTap(kBuy, [this] { askToBuy(); });
        onTap(kChallenge, [this] { handleBtnChallengClicked(); });
        onTap(kCollect, [] { arena().requestReceiveReward(); });
        onTap(kFightTab, [this] { showTab(kFightTab); });
        onTap(kRankTab, [this] { showTab(kRankTab); });
        onTap(kBuyDiamonds, [] { open(MODULE_MALL); });
        for (int place = 1; place <= kTopPlaces; ++place) {
            onTap(kTopFaces + place, [this, place] { challengeByRank(place); });
            // The faces can't be tapped until handleChallengeList has found a role for the place.
            setEnabled(kTopFaces + place, false);
        }
    }

    void showRecords() const {
        refreshList(kRecordList);
        setVisible(kNoRecords, arena().getRecordAmount() == 0);
    }

    void initLists() {
        // The list asks for its length through this callback, so it is empty until the first
        // handleChallengeList sets the count. A refresh is enough to make a new count take effect.
        setItems(
            kChallengeList, kChallengeRowLayout, [this] { return m_challengeCount; },
            [this](Views row, int i) { fillChallengeRow(row, i); });
        // The whole list is refreshed, because the row chosen before must also lose its selected
        // look.
        onItemTap(kChallengeList, [this](int index) {
            playRowSound();
            m_selected = index;
            refreshList(kChallengeList);
        });
        setItems(
            kRecordList, kRecordRowLayout, [] { return arena().getRecordAmount(); },
            [this](Views row, int i) { fillRecordRow(row, i); });
        setVisible(kNoRecords, arena().getRecordAmount() == 0);
        setItems(
            kRankList, kRankRowLayout, [] { return arena().getRankAmount(); }, fillRankRow);
        requestChallengeList();
        arena().requestGetArenaRankList();
    }

    void subscribeAll() {
        LogicAttrib* attributes = LogicAttrib::getSingleton();
        subscribe(attributes, kAttrArenaPlace, [this] {
            updateCurrRank();
            updateMedal();
        });
        // While challenges are being restored, a changed count also asks for the remaining time
        // again, so that the countdown goes on from a current value.
        subscribe(attributes, kAttrArenaChallengesLeft, [this] {
            updateLeftChallengeTime();
            if (LogicAthletics::isRestoring()) {
                arena().queryArenaLeftChallengeTime();
            }
        });
        subscribe(attributes, kAttrArenaPlaceReward, {&GamePvpArena::updataePlaceReward_impl, this});
        subscribe(attributes, LogicAttrib::kHeroAttributesChanged, {&GamePvpArena::onAttrChange, this});
        subscribe(LogicProp::getSingleton(), LogicProp::kSundriesChanged, {&GamePvpArena::updateMedal, this});
        subscribe(&arena(), LogicAthletics::kChallengeListChanged, {&GamePvpArena::handleChallengeList, this});
        subscribe(&arena(), LogicAthletics::kRestoreTick, {&GamePvpArena::onFlushRestoreTime, this});
        subscribe(&arena(), LogicAthletics::kRankListReceived, [this] { refreshList(kRankList); });
        subscribe(&arena(), LogicAthletics::kRecordsReceived, [this] { showRecords(); });
        // A lost defence can change the places, so the roles to challenge are fetched again; other
        // records only redraw the record list.
        subscribe(&arena(), LogicAthletics::kNewRecord, [this] {
            showRecords();
            if (arena().beatenAsDefender) {
                requestChallengeList();
            }
        });
    }

    void showTab(ViewId tab) const { Views::showTab({{kFightTab, kFightPanel}, {kRankTab, kRankPanel}}, tab); }

    // A missing entry blanks the texts and the picture instead of leaving them, so a row used
    // earlier doesn't go on showing its former role.
    void fillChallengeRow(Views row, int index) const {
        const RoleArenaInfo* entry = arena().getChallengeByIndex4ListAdapter(index);
        row.root()->setSelected(index == m_selected);
        row.setImage(kRowFace, entry ? PlayerUtil::getFacePicByCareer(entry->summary.career.get(), 0) : "");
        row.setText(kRowName, entry ? clientText(kNameText, entry->summary.name.view()) : "");
        row.setText(kRowPlace, entry ? clientText(kPlaceText, entry->place) : "");
        row.setText(kRowLevel, entry ? clientText(kRowLevelText, entry->summary.level) : "");
        row.setText(kRowPower, entry ? clientText(kPowerText, entry->fightPower) : "");
        row.setVisible(kRowMark, entry && entry->mark > 0);
    }

    void fillRecordRow(Views row, int index) {
        const NS_Pvp::stRecordEx* record = arena().getRecordByIndex(index);
        row.setText(kRecordLine, record ? describe(*record) : "");
        row.setVisible(kDefeatMark, record && record->isHeroDefeat());
        // Only the record flagged as firstLoss twinkles, and only while the arena's newLossMark is
        // set; rematch clears that mark.
        setTwinkling(row.get<BlinkBox>(kRecordHighlight), record && record->firstLoss && arena().newLossMark,
                     BlinkBox::kSparks);
        // The index is captured, not the record, so rematch looks up whatever record stands at
        // that position when the button is tapped.
        row.onTap(kRematch, [this, index] { rematch(index); });
    }

    // Takes over a new challenge list: the count goes first, since the refresh reads it through
    // the callback given in initLists. The three top faces are looked up by place, apart from the
    // list's own rows.
    void handleChallengeList() {
        m_challengeCount = arena().getShownChallengeAmount();
        refreshList(kChallengeList);
        for (int place = 1; place <= kTopPlaces; ++place) {
            const RoleArenaInfo* entry = arena().findChallengeByPlace(place);
            const std::string face = entry ? faceOf(entry->summary.career.get()) : "";
            setImage(kTopFaces + place, face);
            // An empty path means either no role at this place or a career without a picture; in
            // both cases the face can't be tapped.
            setEnabled(kTopFaces + place, !face.empty());
            setText(kTopNames + place, entry ? entry->summary.name.view() : "");
        }
        hideBriefSpinner();
    }

    // For the hero in first place the champion's view takes the room of the challenge list, and
    // the challenge button is disabled. Both come back when the place is lost.
    void updateCurrRank() {
        const int place = heroPlace();
        const bool champion = place == 1;
        setText(kPlace, clientText(kOwnPlaceText, place));
        if (View* banner = get(kChampionBanner)) {
            // Passing null takes the gleaming background off again once the hero is no longer
            // first.
            banner->setBackground(
                champion ? makeGleaming(this, "qmgui/pvp/12.png", "loginimage/light_mask.png", kBannerScanSpeed)
                         : nullptr,
                true);
        }
        setVisible(kChampion, champion);
        setVisible(kChallengeList, !champion);
        setEnabled(kChallenge, !champion);
        updateRankAwards(place);
    }

    void updateRankAwards(int place) const {
        // Rewards are kept by bands of places, and the row whose band contains the place applies.
        // A place outside all bands, such as 0 if no band holds it, blanks the three texts.
        const auto* row = findRowIf<CDatasetArena_place_rewardData>(
            [place](const auto& band) { return band.places.contains(place); });
        setText(kRewardRate, row ? clientText(kRewardRateText, row->firstReward) : "");
        setText(kFirstRewardLine, row ? clientText(kFirstRewardText, place, row->firstReward) : "");
        setText(kSecondRewardLine, row ? clientText(kSecondRewardText, place, row->secondReward) : "");
    }

    void updataePlaceReward_impl() {
        setNumber(kReward, heroData().arenaPlaceReward);
        // Collecting is possible only with an amount above zero, so the button goes dead by itself
        // once the attribute falls to 0.
        setEnabled(kCollect, heroData().arenaPlaceReward > 0);
    }

    void updateMedal() {
        if (auto* medals = get<RollBMFontView>(kMedals)) {
            medals->setNumber(LogicProp::getSingleton()->getCountByTypeid(kPropsSundry, kMedalSundry, false));
        }
    }

    void onAttrChange() { setNumber(kDiamonds, heroData().diamonds); }

    void updateLeftChallengeTime() const {
        setText(kChallengesLeft, clientText(kChallengesLeftText, heroData().arenaChallengesLeft));
        // Exactly one of the two notes shows at a time, both driven by the same question.
        setVisible(kFullNote, !LogicAthletics::isRestoring());
        setVisible(kRestoreNote, LogicAthletics::isRestoring());
    }

    void onFlushRestoreTime(const NS_Pvp::FlushRestoreTimeEventArgs& tick) {
        setText(kCountdown, LogicAthletics::isRestoring() ? StringUtil::formatTime(tick.seconds, false) : "");
        // The notes are redrawn on each tick, so that the tick on which restoring has ended swaps
        // them as the countdown goes blank.
        updateLeftChallengeTime();
    }

    void askToBuy() const {
        // The question opens whatever the hero owns; the 50 diamonds are checked only when the
        // player agrees, and the request is sent only if they suffice.
        confirm(clientText(kBuyText, kBuyPrice, kBuyCount, heroData().arenaBoughtChallenges), [] {
            if (checkDiamonds(kBuyPrice)) {
                arena().requestAddChallengeTimes();
            }
        });
    }

    // The button, the top faces and the rematch all pass through here, so each is held to the
    // number of challenges left. That number is tested first: with none left, even choosing
    // oneself brings up the offer to buy.
    void sendMsgToChallenge(std::uint64_t roleId) const {
        if (heroData().arenaChallengesLeft <= 0) {
            askToBuy();
        } else if (roleId == heroData().roleId) {
            toastTip(kSelfTip);
        } else {
            showBriefSpinner();
            arena().requestStartArenaChallenge(roleId);
        }
    }

    void handleBtnChallengClicked() const {
        // The selected index may have no entry, for instance while the list is still empty, and
        // then only the tip appears.
        const RoleArenaInfo* entry = arena().getChallengeByIndex4ListAdapter(m_selected);
        if (!entry) {
            toastTip(kNobodyChosenTip);
        } else if (checkWithinReach(entry->place)) {
            sendMsgToChallenge(entry->summary.roleId);
        }
    }

    void challengeByRank(int place) const {
        const RoleArenaInfo* entry = arena().findChallengeByPlace(place);
        if (checkWithinReach(place) && entry) {
            // The id is copied into the action, because the question may still be open when a new
            // list replaces the entry.
            const auto challenge = [this, roleId = entry->summary.roleId.get()] { sendMsgToChallenge(roleId); };
            ask({.message = clientText(kTopChallengeText, entry->summary.name.view(), entry->fightPower),
                 .right = {{.action = challenge, .green = true}}});
        }
    }

    void rematch(int index) const {
        if (const NS_Pvp::stRecordEx* record = arena().getRecordByIndex(index)) {
            // The opponent is the side the hero was not on: the defender if the hero had
            // challenged, else the challenger.
            sendMsgToChallenge(record->isHeroChallenger() ? record->saved.defenderId : record->saved.challengerId);
        }
        // Cleared before the redraw, so that fillRecordRow stops the twinkling in the same pass.
        arena().newLossMark = false;
        showRecords();
    }

    int m_challengeCount = 0;
    // A position, not a role: 0 means the first row is chosen without a tap, and after a new list
    // the same position may stand for someone else.
    int m_selected = 0;
};

const ModuleRegistration<GamePvpArena> registration(MODULE_ATHLETICS);

} // namespace
