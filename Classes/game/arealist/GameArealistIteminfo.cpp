/*
 * Shows one area's costs, drops and stars, and decides whether the player may enter or sweep it.
 * setAreaInfo stores the area and its table row; without a row the buttons and refreshes do
 * nothing. Entering runs through the conditions and then travels directly, or in guild mode asks
 * the guild first and travels when the consent arrives. Sweeping checks its own conditions,
 * settles the price with the free sweeps last reported, and hides the window until the sweep
 * window has closed. Changes in stamina and answers from the server redraw the parts they touch.
 */
#include "game/arealist/GameArealistIteminfo.h"

#include "battle/rule/StageRule.h"
#include "data/Tables.h"
#include "data/records/CommonRecords.h"
#include "game/arealist/AreaDisplay.h"
#include "game/common/PriceCheck.h"
#include "game/tips/PropTips.h"
#include "landbattle/entity/LandPlayer.h"
#include "logic/logicArea/LogicArea.h"
#include "logic/logicGuide/LogicGuide.h"
#include "logic/logicGuild/GuildLogic.h"
#include "logic/logicHero/LogicAttrib.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicMap/LogicMap.h"
#include "logic/logicProp/PropUtil.h"
#include "logic/logicTeam/LogicTeam.h"
#include "net/messages/GuildMessages.h"
#include "scene/ModuleRegistry.h"
#include "util/CommonTexts.h"
#include "util/StringUtil.h"

#include <fmt/format.h>

#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr int kLayout = 10000003;

enum ViewId {
    kClose = 1,
    kEnter = 2,
    kName = 3,
    kDescription = 4,
    kStamina = 5,
    kEntriesRow = 7,
    kEntries = 8,
    kRecommendedPower = 9,
    kOwnPower = 10,
    kSweepFive = 11,
    kSweepOnce = 12,
    kSweeps = 13,
    kFreeSweeps = 14,
    kNoSweepNote = 15,
    kClosedNote = 16,
    kDrops = 10000,
    kFirstDrop = 100001,
    kNoDropsNote = 100005,
};

// The views inside a drop's slot have its id * 10 plus these.
enum DropPart { kDropFrame = 1, kDropIcon, kDropName };
// Slot 100001 has its frame at 1000011, its icon at 1000012 and its name at 1000013.
constexpr int kPartsPerDrop = 10;
// The slots take the ids 100001 to 100004; kNoDropsNote follows directly, so a fifth slot would
// collide with it.
constexpr int kDropSlots = 4;

enum Text {
    kNoDiamondsTitle = 30013,
    kGetDiamondsText = 30015,
    kNoGoldText = 40057,
    kNotCaptainText = 40106,
    kMixedTeamText = 40107,
    kPreviousAreaText = 40108,
    kLevelTooLowText = 40109,
    kOnProbationText = 40110,
    kAreaLockedText = 40111,
    kLevelTooHighText = 40179,
    kEntriesSpentText = 40218,
    kSweepPriceText = 40221,
    kSweepText = 40222,
    kSweepTitle = 40223,
    kSweepShortfallText = 40224,
    kNotPassedText = 40227,
    kNoEntriesText = 40228,
};
constexpr int kNoEntriesTip = 701;

constexpr int kEntriesSpent = 12015;
// A result that is not listed here brings up no text.
constexpr std::pair<int, Text> kGuildRefusals[] = {
    {kEntriesSpent, kEntriesSpentText}, {kGuildOnProbation, kOnProbationText}, {kGuildNotCaptain, kNotCaptainText},
    {kGuildMixedTeam, kMixedTeamText},  {kGuildAreaLocked, kAreaLockedText},
};

constexpr engine::Color3B kStaminaColor{255, 230, 115};
constexpr engine::Color3B kPowerColor{127, 217, 138};

LogicHeroData& hero() {
    return *LogicHeroData::getSingleton();
}

// Nothing when the text is not of the form "equipment;items;sundries".
std::optional<std::vector<PropStack>> parseDrops(std::string_view text) {
    constexpr E_PROPS_TYPE kKinds[] = {kPropsEquip, kPropsItem, kPropsSundry};
    std::vector<std::string> parts;
    StringUtil::splitstr(text, ';', parts);
    // The position of a part decides its kind, so a text with more or fewer parts cannot be
    // assigned. "11-12;30;7" gives 11 and 12 as kPropsEquip, 30 as kPropsItem and 7 as
    // kPropsSundry.
    if (parts.size() != std::size(kKinds)) {
        return std::nullopt;
    }
    std::vector<PropStack> drops;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        for (const int id : numbersOf(parts[i], '-')) {
            drops.push_back({kKinds[i], id, 1});
        }
    }
    return drops;
}

void fillDrop(Views views, int slotId, const PropStack& drop) {
    const std::string name = PropUtil::getPropName(drop.kind, drop.typeId);
    const std::string icon = PropUtil::getPropIconPath(drop.kind, drop.typeId);
    // The caller has hidden the slot beforehand, so a drop without a name or an icon leaves a gap
    // there.
    if (name.empty() || icon.empty()) {
        return;
    }
    const E_EQUIP_COLOR color = PropUtil::getPropColor(drop.kind, drop.typeId);
    const int parts = slotId * kPartsPerDrop;
    views.setVisible(slotId, true);
    views.setText(parts + kDropName, fmt::format("{}[{}]", PropUtil::getColorStr(color), name));
    views.setImage(parts + kDropIcon, icon);
    PropUtil::colorToViewBg(views.get(parts + kDropFrame), color);
    // The drop is captured by value, because the list it comes from is gone by the time of a tap.
    views.onTap(slotId, [drop] { PropTips::showDrop(drop); });
}

// Returns false so that a check can show its reason and fail in one expression, as in "condition
// || refuse(text)".
bool refuse(Text why) {
    toastText(why);
    return false;
}

const ModuleRegistration<GameArealistIteminfo> registration(MODULE_AREALIST_ITEMINFO);

bool checkGuildTeam() {
    const LogicTeam& team = *LogicTeam::getSingleton();
    // A player without a team passes this check, and so does the captain of one.
    if (team.haveTeam() && !team.isCaptain()) {
        return refuse(kNotCaptainText);
    }
    const auto isOfGuild = [](const LandPlayer* mate) {
        return GuildLogic::getSingleton()->ifSameGuildMember(mate->getObjectId());
    };
    // One teammate from outside the guild is enough to refuse; an empty list of teammates passes.
    return std::ranges::all_of(team.getTeammates(), isOfGuild) || refuse(kMixedTeamText);
}

} // namespace

GameArealistIteminfo::GameArealistIteminfo() : GameWindow(kLayout) {
    closeOnTap(kClose);
    onTap(kEnter, [this] { enter(); });
    onTap(kSweepOnce, [this] { decideSweepCondition(1); });
    onTap(kSweepFive, [this] { decideSweepCondition(EventAreaSweep::kMaxSweeps); });

    subscribe(LogicAttrib::getSingleton(), kAttrStamina, [this] { showAreaItemInfo(); });
    subscribe(LogicArea::getSingleton(), LogicArea::kFreeSweepsAnswered, [this](const EventAreaFreeSweep& answer) {
        m_freeSweeps = answer.count;
        setNumber(kFreeSweeps, m_freeSweeps);
        // Undoes the lock that the end of the temporary VIP puts on the buttons, now that the
        // count is current.
        enableSweeps(true);
    });
    subscribe(LogicHeroData::getSingleton(), LogicHeroData::kTempVipEnded, [this] {
        // The known number of free sweeps may no longer hold, and the price depends on it. The
        // buttons stay off until the new count arrives.
        enableSweeps(false);
        LogicArea::getSingleton()->requestFreeSweepTimes();
    });
    subscribe(ArealistCache::getSingleton(), ArealistCache::kSweepClosed, [this] {
        // sweep() has only hidden this window, so it comes back with the same area, and its
        // entries and power are read anew.
        open(MODULE_AREALIST_ITEMINFO);
        showAreaItemInfo();
    });
    // The consent to requestEnterGuildArea; only now does a guild entry leave for the area.
    subscribe(GuildLogic::getSingleton(), GuildLogic::kAreaEntered, [this] { travel(); });
    subscribe(GuildLogic::getSingleton(), GuildLogic::kAreaRefused, [](const EventExchange& refusal) {
        for (const auto& [result, text] : kGuildRefusals) {
            if (result == refusal.result) {
                toastText(text);
            }
        }
    });
}

GameArealistIteminfo::~GameArealistIteminfo() {
    LogicGuide::getSingleton()->unRegisterComponent(this);
}

void GameArealistIteminfo::onOpen() {
    GameWindow::onOpen();
    LogicGuide::getSingleton()->registerComponent(this);
}

void GameArealistIteminfo::setAreaInfo(ArealistCache::ArealistInfo area, bool guildMode) {
    m_area = std::move(area);
    // The row can be null. The methods that read it without a check are reached only after one of
    // their callers has tested it.
    m_row = findRow<CDatasetAreaData>(m_area.areaId);
    m_guildMode = guildMode;
    if (m_row) {
        showAreaDrop();
        showAreaItemInfo();
        setVisible(kClosedNote, !ArealistCache::isOpenNow(*m_row));
    }
}

// Showing

void GameArealistIteminfo::showAreaItemInfo() {
    if (!m_row) {
        return;
    }
    // Asked for at each refresh; the answer comes through the subscription, so the number shown
    // until then is the earlier one.
    LogicArea::getSingleton()->requestFreeSweepTimes();
    setText(kName, m_area.name);
    setText(kDescription, m_area.description);
    setVisible(kEntriesRow, m_area.dailyEntries != 0);
    AreaDisplay::showEntries(*this, kEntries, m_area);
    setNumber(kRecommendedPower, m_row->recommendedFight);
    const unsigned power = hero().getFightNum();
    AreaDisplay::setCheckedText(*this, kOwnPower, std::to_string(power),
                                std::cmp_greater_equal(power, m_row->recommendedFight), kPowerColor);
    AreaDisplay::showStaminaCost(*this, kStamina, m_area, kStaminaColor);
    AreaDisplay::showStars(*this, m_area, AreaDisplay::LitStar::Selected);
    showSweepState();
}

void GameArealistIteminfo::showSweepState() const {
    const bool dimmed = !m_area.sweepable || sweepObstacle() != 0;
    // Dimming does not disable the buttons: a tap still reaches decideSweepCondition, which tells
    // the player what stands in the way.
    setSelected(kSweepOnce, dimmed);
    setSelected(kSweepFive, dimmed);
    setVisible(kSweeps, m_row->sweepable != 0);
    setVisible(kNoSweepNote, m_row->sweepable == 0);
    // An area with a daily limit offers the single sweep only.
    setVisible(kSweepFive, m_area.dailyEntries == 0);
}

void GameArealistIteminfo::showAreaDrop() const {
    const auto drops = parseDrops(m_row->drops);
    // Only a well-formed text without ids counts as having no drops. A text that cannot be parsed
    // shows neither drops nor the note.
    const bool none = drops && drops->empty();
    setVisible(kDrops, !none);
    setVisible(kNoDropsNote, none);
    for (int slot = 0; slot < kDropSlots; ++slot) {
        // The window can be given another area, so a slot filled for the last one is hidden before
        // it is used again. Drops beyond the fourth are not shown.
        setVisible(kFirstDrop + slot, false);
        if (drops && slot < std::ssize(*drops)) {
            fillDrop(*this, kFirstDrop + slot, (*drops)[slot]);
        }
    }
}

void GameArealistIteminfo::enableSweeps(bool enabled) const {
    setEnabled(kSweepOnce, enabled);
    setEnabled(kSweepFive, enabled);
}

bool GameArealistIteminfo::hasNoEntryLeft() const {
    // A dailyEntries of 0 means no limit, so the cache is asked only for limited areas.
    return m_area.dailyEntries != 0 && ArealistCache::getSingleton()->getEntriesLeft(m_area.areaId) == 0;
}

// Entering

void GameArealistIteminfo::enter() {
    // The conditions come first because they tell the player the reason; the check for the team's
    // operator adds no text here.
    if (m_row && decideEnterCondition() && LogicArea::getSingleton()->isTeamOperator()) {
        ArealistCache::getSingleton()->cleanGoalAreaID();
        startBattle();
        LogicGuide::getSingleton()->nextStep();
    }
}

// The first condition that fails ends the checks, so their order decides which message the player
// sees.
bool GameArealistIteminfo::decideEnterCondition() const {
    if (m_guildMode && !GuildLogic::getSingleton()->is24Hour()) {
        return refuse(kOnProbationText);
    }
    if (m_guildMode && !checkGuildTeam()) {
        return false;
    }
    if (!LogicArea::getSingleton()->isAreaPass(m_area.preAreaId)) {
        return refuse(kPreviousAreaText);
    }
    // The upper level counts outside guild mode only: with maxLevel 40, a hero of level 41 is
    // refused here but passes on in guild mode.
    if (!m_guildMode && hero().getLevel() > m_area.maxLevel) {
        return refuse(kLevelTooHighText);
    }
    if (!checkStamina(m_area.staminaCost)) {
        return false;
    }
    if (std::cmp_less(hero().gold, m_area.goldCost)) {
        // The offer to get gold opens along with the refusal, so the attempt still ends here.
        openGoldOffer();
        return refuse(kNoGoldText);
    }
    if (!checkDiamonds(m_area.diamondCost)) {
        return false;
    }
    return hero().getLevel() >= m_area.minLevel || refuse(kLevelTooLowText);
}

void GameArealistIteminfo::startBattle() {
    if (m_guildMode) {
        // This only sends the request. The window stays open until the guild's answer leads to
        // travel() or to a refusal text.
        GuildLogic::getSingleton()->requestEnterGuildArea(m_area.areaId);
    } else if (hasNoEntryLeft()) {
        toastTip(kNoEntriesTip);
    } else {
        travel();
    }
}

void GameArealistIteminfo::travel() {
    close();
    LogicMap::getSingleton()->sendTransmitArea(m_area.areaId);
}

// Sweeping

int GameArealistIteminfo::sweepObstacle() const {
    if (!LogicArea::getSingleton()->isAreaPass(m_area.areaId)) {
        return kNotPassedText;
    }
    // This value lifts the lower limit as well as the upper one, since the return comes before
    // both comparisons.
    if (m_area.maxLevel == ArealistCache::ArealistInfo::kNoLevelLimit) {
        return 0;
    }
    if (hero().getLevel() > m_area.maxLevel) {
        return kLevelTooHighText;
    }
    return hero().getLevel() < m_area.minLevel ? kLevelTooLowText : 0;
}

void GameArealistIteminfo::decideSweepCondition(int times) {
    if (!m_row) {
        return;
    }
    if (const int obstacle = sweepObstacle(); obstacle != 0 || hasNoEntryLeft()) {
        // An obstacle goes before spent entries when both apply, because only one text is shown.
        toastText(obstacle != 0 ? obstacle : kNoEntriesText);
        return;
    }
    // The stamina has to cover all the sweeps at once: a cost of 6 and times 5 ask for 30.
    if (!checkStamina(times * m_area.staminaCost)) {
        return;
    }
    const int price = StageRule::sweepPrice(times, m_freeSweeps);
    const int diamonds = hero().diamonds;
    if (price == 0) {
        sweep(times);
    } else if (diamonds >= price) {
        ask({.title = clientText(kSweepTitle),
             .message = clientText(kSweepPriceText, price, diamonds),
             .middle = {{.caption = clientText(kSweepText), .action = [this, times] { sweep(times); }}},
             .closeButton = true});
    } else {
        ask({.title = clientText(kNoDiamondsTitle),
             .message = clientText(kSweepShortfallText, m_freeSweeps, diamonds, price - diamonds),
             .middle = {{.caption = clientText(kGetDiamondsText), .action = [] { open(MODULE_MALL); }}},
             .closeButton = true});
    }
}

void GameArealistIteminfo::sweep(int times) {
    // Hidden rather than closed, because the subscription to kSweepClosed brings this window back
    // and still needs m_area and m_row.
    hide();
    open(MODULE_AREALIST_SWEEP);
    LogicArea::getSingleton()->requestSweep(m_area.areaId, times);
}
