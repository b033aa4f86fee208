/*
 * Keeps the client's picture of the stage being played: server messages and doUpdate change the
 * fields, and fired events tell the rest of the game. An entry clears what the last stage left,
 * hits and potions then build up new state, and a result copies the figures worth showing before
 * the combo is dropped. The stage's table row is looked up from the area id that LogicMap holds
 * and cached until the combo data is reset. Requests go out without blocking, and their answers
 * arrive later in the handlers that initFun registers.
 */
#include "logic/logicArea/LogicArea.h"

#include "battle/rule/StageRule.h"
#include "data/Tables.h"
#include "data/records/MonsterRecords.h"
#include "data/records/ShopRecords.h"
#include "data/records/WorldRecords.h"
#include "game/common/PriceCheck.h"
#include "landbattle/buffer/BufferHelper.h"
#include "landbattle/controller/ControllerEntity.h"
#include "landbattle/entity/LandHero.h"
#include "landbattle/entity/LandItem.h"
#include "landbattle/entity/LandMonster.h"
#include "logic/logicBattle/LogicBattleAI.h"
#include "logic/logicBattle/LogicEntityMgr.h"
#include "logic/logicExpedition/LogicExpedition.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicMap/LogicMap.h"
#include "logic/logicSkillMgr/LogicSkillMgr.h"
#include "logic/logicTeam/LogicTeam.h"
#include "net/messages/AreaMessages.h"
#include "util/CommonTexts.h"
#include "util/MathUtil.h"
#include "util/SoundManager.h"
#include "util/StringUtil.h"
#include "util/TimeUtil.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

constexpr int kNotCaptainTip = 1110;
constexpr int kBattleSeconds = 1080;
constexpr int kMillisPerSecond = 1000;
constexpr float kComboGapSeconds = 2;
// Caps only the best combo that is recorded; the running count goes on past it.
constexpr int kLongestCombo = 9999;
constexpr int kOrbWhole = 99; // an orb's percentages are parts of this
// Stands in when the bottle table has no row for the potion, so that a paid potion never comes out
// as free.
constexpr int kUnlistedPotionPrice = 1;
constexpr int kNoPrice = -1;

constexpr int kPotionEffect = 400048;
constexpr int kPotionEffectZ = -1;
constexpr int kReviveEffect = 400024;
constexpr int kReviveEffectZ = 1000;
constexpr int kCardSound = 71;

// The rows of res_enemy.csv that fall with an expedition's opponent.
constexpr std::array kExpeditionMinions{161, 261, 561};

// Ids for clientText and toastText. Those in Tip below go to toastTip instead, so an id cannot be
// moved from one set to the other.
enum Text {
    kPotionBoughtText = 10003,
    kOutOfTimeText = 10045,
    kDefeatedText = 10046,
    kDefenceLostText = 10047,
    kEscortLostText = 10055,
    kNotAtEntranceText = 10056,
    kOthersNotAtEntranceText = 10057,
    kNamelessNotAtEntranceText = 10096,
};

enum Tip {
    kNoGoldToReviveTip = 720,
    kNoDiamondsToReviveTip = 723,
    kNoDiamondsForPotionTip = 726,
    kReviveFailedTip = 728,
    kRevivedTip = 729,
};

LogicHeroData& heroData() {
    return *LogicHeroData::getSingleton();
}

// Allies stop fighting, and the foes that `falls` picks die.
template <class Predicate>
void clearField(Predicate falls) {
    // With no hero there is no side to compare with, so every monster that is not a trap and that
    // `falls` picks will die. Traps are left standing in any case.
    LogicEntityMgr& entities = *LogicEntityMgr::getSingleton();
    const LandHero* hero = LogicHeroData::hero();
    std::vector<std::uint64_t> fallen;
    for (LandMonster* monster : entities.monsters) {
        if (hero && monster->getSide() == hero->getSide()) {
            monster->attachController<ControllerEntity>();
        } else if (!monster->isTrap() && falls(*monster)) {
            // Entered among the dead before it leaves `monsters`, so that the entity is held by
            // one of the two lists throughout.
            entities.deadMonsters.addEntity(monster->getObjectId(), monster);
            monster->toDead();
            monster->leaveTheFight(true);
            fallen.push_back(monster->getObjectId());
        }
    }
    // Removal waits until the walk over `monsters` is done, because taking entries out inside that
    // loop would change the container being iterated.
    for (const std::uint64_t id : fallen) {
        entities.monsters.removeEntity(id);
    }
}

void showGain(LogicSkillMgr::Event gain, int amount) {
    // The hero is both the source and the target of the event. It only announces the amount; no
    // HP, MP or gold is changed here.
    LandHero* hero = LogicHeroData::hero();
    LogicSkillMgr::getSingleton()->fireEvent(gain, EventSkillAtk(hero, hero, amount));
}

int shareOf(int maximum, float share) {
    // The cast drops the fraction: half of 1001 gives 500.
    return static_cast<int>(static_cast<float>(maximum) * share);
}

Text failTextOf(const CDatasetAreaData& area) {
    // The order decides where an area fits several cases. An escort with a time limit still gets
    // the escort text, while a defence area with a limit of 300 seconds gets the out-of-time text
    // and not the defence one.
    if (area.type == AreaType::Escort) {
        return kEscortLostText;
    }
    if (area.type == AreaType::Timed || area.timeLimitSeconds > 0) {
        return kOutOfTimeText;
    }
    return area.type == AreaType::Defence ? kDefenceLostText : kDefeatedText;
}

} // namespace

void LogicArea::init() {
    resetData(true);
    initFun();
}

void LogicArea::initFun() {
    registeFunc(&LogicArea::processAreaInfo);
    registeFunc(&LogicArea::processAreaEnter);
    // The handler takes no parameter that could tell which message it serves, so the message is
    // named here.
    registeFunc<MSG_CURRENT_SCENE_PASSED>(&LogicArea::processScenePassed);
    registeFunc(&LogicArea::processAreaSuc);
    registeFunc(&LogicArea::processAreaFail);
    registeFunc(&LogicArea::processAreaPassScoreInfo);
    registeFunc(&LogicArea::processRevivification);
    registeFunc(&LogicArea::processAreaTimeLimit);
    registeFunc(&LogicArea::processTeamNotEnterScene);
    registeFunc(&LogicArea::processUpdateAreaLimitTime);
    registeFunc(&LogicArea::pocessSweepBroadcast);
    registeFunc(&LogicArea::pocessFreeSweepTimesBroadcast);
    registeFunc(&LogicArea::processFlopCardGain);
    registeFunc(&LogicArea::processFlopCardRespone);
}

// A wait of the last game would otherwise give up the next one's line.
void LogicArea::reset() {
    m_reviveDeadline.end();
    m_sweepDeadline.end();
    resetData(true);
}

void LogicArea::resetData(bool full) {
    // The advice for the town (failRemindKind and its companions) is not touched here, since it
    // has to outlive the stage that was lost. processAreaEnter clears its kind.
    m_freeCardId = 0;
    m_goldCardId = 0;
    m_diamondDropGroupId = 0;
    resetCaromData();
    passBestCombo = 0;
    passStars = 0;
    m_potionsTaken = 0;
    timeLimitLeft = 0;
    m_vipLevelAtEntry = 0;
    // Without this, a new stage won with the same grade in the same number of seconds as the last
    // would be taken for a repeat, and its result ignored.
    m_resultTold.reset();
    inStage = !full;
    if (full) {
        m_areaRecords.clear();
        lastEntriesLeft = EventAreaTimeRetain(0, 0);
    }
    LogicBattleAI::getSingleton()->autoBattle = false;
}

void LogicArea::resetCaromData() {
    m_comboTimer = 0;
    m_comboCount = 0;
    m_bestCombo = 0;
    // The cached row goes too, so that the next getAreaData looks up whichever area the map is in
    // by then.
    dropAreaData();
}

// Passed areas

int LogicArea::getStar(int grade) {
    return StageRule::starsOf(grade);
}

const LogicArea::_mapData* LogicArea::findRecord(unsigned areaId) const {
    // The division strips the difficulty digit, so areas 1201 and 1203 share the record of base
    // 120. The pointer returned stays good while other records are added, but not after a full
    // reset clears the map.
    const auto record = m_areaRecords.find(areaId / StageRule::kDifficulties);
    return areaId == 0 || record == m_areaRecords.end() ? nullptr : &record->second;
}

bool LogicArea::isAreaPass(unsigned areaId) const {
    const _mapData* record = findRecord(areaId);
    // Only the highest difficulty passed is stored, and the lower ones count as passed with it.
    // With 2 stored for base 120, area 1202 is passed and 1203 is not.
    return areaId == 0 || (record && static_cast<int>(areaId % StageRule::kDifficulties) <= record->passedDifficulty);
}

int LogicArea::getAreaMaxStar(unsigned areaId) const {
    // The grade is kept for the base id, so each difficulty of an area gives the same stars.
    const _mapData* record = findRecord(areaId);
    return record ? getStar(static_cast<int>(record->bestGrade)) : 0;
}

unsigned LogicArea::getAreaMaxStarOrigin(unsigned areaId) const {
    const _mapData* record = findRecord(areaId);
    return record ? record->bestGrade : 0;
}

void LogicArea::processAreaInfo(const MSG_LOAD_PASSED_AREA_R& message) {
    for (const PassedAreaInfo& area : message.entries()) {
        // What the server lists replaces the stored record outright, unlike addAreaStar, which
        // only ever raises it.
        m_areaRecords[area.areaNumber] = {.passedDifficulty = area.difficulty, .bestGrade = area.bestGrade};
    }
}

void LogicArea::addAreaStar(unsigned areaId, unsigned grade) {
    // A first pass creates a record of zeros here, which the two maxima then fill. A replay cannot
    // lower anything: difficulty 3 with grade 80, followed by a pass on difficulty 1 with grade
    // 90, leaves 3 and 90.
    _mapData& record = m_areaRecords[areaId / StageRule::kDifficulties];
    record.passedDifficulty = std::max<int>(record.passedDifficulty, areaId % StageRule::kDifficulties);
    record.bestGrade = std::max(record.bestGrade, grade);
}

// The current area

const CDatasetAreaData* LogicArea::getAreaData() {
    // A lookup that finds nothing leaves the pointer null, so the next call tries again. Callers
    // must allow for null.
    if (!m_areaRow) {
        m_areaRow = findRow<CDatasetAreaData>(LogicMap::getSingleton()->getAreaId());
    }
    return m_areaRow;
}

bool LogicArea::isArena() {
    // The arena is recognised by the type of the screen, whereas expedition and tower go by the
    // kind in the area's row.
    const auto* screen = findRow<CDatasetCfg_scrnData>(LogicMap::getSingleton()->getScreenId());
    return screen && screen->type == ScreenType::Arena;
}

bool LogicArea::isExpedition() {
    return !LogicMap::getSingleton()->isInCity() && getAreaData() && getAreaData()->kind == AreaKind::Expedition;
}

bool LogicArea::isTowerArea() {
    return getAreaData() && getAreaData()->kind == AreaKind::Tower;
}

bool LogicArea::isTimeLimitArea() {
    // A tower counts as timed even when its row has no limit. Arena and expedition never do,
    // whatever their row says.
    return !isArena() && !isExpedition() && getAreaData() && (getAreaData()->timeLimitSeconds > 0 || isTowerArea());
}

int LogicArea::getTimeLimit() {
    if (!isTimeLimitArea()) {
        return 0;
    }
    // Zero means not yet known, which is how resetData leaves it. The first call then takes the
    // row's full limit, unless processUpdateAreaLimitTime has already put the server's figure
    // there.
    if (timeLimitLeft == 0) {
        timeLimitLeft = getAreaData()->timeLimitSeconds;
    }
    return timeLimitLeft;
}

void LogicArea::processUpdateAreaLimitTime(const MSG_UPDATE_SURPLUS_TIME& message) {
    // Takes off the time that has passed since the server stamped the message: 120 seconds stamped
    // at 1000 and handled at 1005 leave 115.
    timeLimitLeft = static_cast<int>(message.seconds + (message.startTime - TimeUtil::getServerSeconds()));
    fireEvent(kTimeLimitUpdated, EventAreaUpdateTimeArgs(message.kind));
}

int LogicArea::getBattleRemain() const {
    // Elapsed time is cut to whole seconds, so 61,900 ms after the entry 1080 - 61 = 1019 are
    // left. Nothing stops the result at 0; it turns negative once the 18 minutes are over.
    return kBattleSeconds - static_cast<int>((TimeUtil::getSystemMilliSecond() - m_entryTime) / kMillisPerSecond);
}

std::optional<std::string> LogicArea::getAreaFailText() {
    if (!getAreaData()) {
        return std::nullopt;
    }
    return clientText(failTextOf(*getAreaData()));
}

bool LogicArea::isTeamOperator() const {
    // A refusal shows a tip, so ask this once for an action of the player and not repeatedly to
    // decide how a button looks.
    if (const LogicTeam* team = LogicTeam::getSingleton(); team->haveTeam() && !team->isCaptain()) {
        toastTip(kNotCaptainTip);
        return false;
    }
    return true;
}

// Entering and ending

void LogicArea::processAreaEnter(const MSG_ROLE_ABOUT_TO_ENTER_AREA& message) {
    // Has to come first: it zeroes the VIP level that is stored below and marks the hero as being
    // in a stage.
    resetData(false);
    // The advice is for the stage lost last, which a team's captain may have led the hero on from.
    failRemindKind = FailRemind::None;
    // Held for the whole stage, so a level gained during the fight does not change the number of
    // free potions halfway.
    m_vipLevelAtEntry = heroData().getActivateViplv();
    fireEvent(kEntered, EventEnterAreaArgs(message.areaId));
    m_entryTime = TimeUtil::getSystemMilliSecond();
}

void LogicArea::processTeamNotEnterScene(const MSG_ROLE_NOT_IN_ENTRANCE& message) {
    const auto absent = message.entries();
    // When the hero is one of those absent, only that is said and the others are not named.
    if (std::ranges::any_of(absent, [](std::uint64_t id) { return id == heroData().roleId; })) {
        toastText(kNotAtEntranceText);
        return;
    }
    std::vector<std::string_view> names;
    for (const std::uint64_t id : absent) {
        // A mate whose player cannot be found is left out of the list. If that leaves no name at
        // all, the text without names is used.
        if (const LandPlayer* mate = LogicTeam::getSingleton()->getTeamMemberPlayerByid(id)) {
            names.push_back(mate->getName());
        }
    }
    if (const std::string listed = StringUtil::listNames(names); !listed.empty()) {
        toastText(kOthersNotAtEntranceText, listed);
    } else {
        toastText(kNamelessNotAtEntranceText);
    }
}

bool LogicArea::isToldAgain(const std::array<int, 3>& result) {
    // The exchange stores the new result and hands back the old one in a single step. Before the
    // first result of a stage the old one is empty, which equals no array, so that result always
    // gets through. As asking also stores, ask once for each message.
    return std::exchange(m_resultTold, result) == result;
}

void LogicArea::processAreaSuc(const MSG_SUCCESSED_IN_AREA& message) {
    if (isToldAgain({0, message.grade, message.clearSeconds})) {
        return;
    }
    const int areaId = LogicMap::getSingleton()->getAreaId();
    passTime = message.clearSeconds;
    // The guide stage always shows full stars, but the record below still takes the grade that the
    // server sent.
    passStars = areaId == kGuideAreaId ? kMaxStars : getStar(message.grade);
    // Must be copied before processAreaStatus, which ends by zeroing m_bestCombo.
    passBestCombo = m_bestCombo;
    addAreaStar(areaId, message.grade);
    // A win fells every foe before kPassed is fired. A defeat leaves the field as it is.
    clearField([](const LandMonster&) { return true; });
    processAreaStatus(true);
}

void LogicArea::processAreaFail(const MSG_FAILED_IN_AREA& message) {
    if (isToldAgain({1 + static_cast<int>(message.kind.get()), 0, 0})) {
        return;
    }
    // Set before processAreaStatus fires kFailed, so that whoever handles the event can read the
    // kind.
    failKind = message.kind;
    processAreaStatus(false);
}

void LogicArea::processAreaStatus(bool passed) {
    // Goes out while inStage is still true and resultCount does not yet include this result.
    fireEvent(passed ? kPassed : kFailed);
    inStage = false;
    ++resultCount;
    // By the count and not the timer, which is still 0 when the last blow fell in this very frame.
    if (m_comboCount > 0) {
        hideCarom();
    }
    // hideCarom clears the count and the timer only. The best combo and the cached area row go
    // here.
    resetCaromData();
}

void LogicArea::processAreaPassScoreInfo(const MSG_SEND_AREA_PASS_SCORE_INFO& message) {
    // An expedition's win ends here and not in processAreaStatus, so resultCount and the combo
    // keep their values. The whole sheet is filled in before kPassed is fired, because the total
    // is wanted together with the single figures.
    scoreTime = message.scoreTime;
    scoreFigure2 = message.scoreFigure2;
    scorePercent = message.scorePercent;
    scoreFigure4 = message.scoreFigure4;
    scorePoints = message.scorePoints;
    scoreFigure6 = message.scoreFigure6;
    const LogicExpedition& expedition = *LogicExpedition::getSingleton();
    scoreTotal = MathUtil::addClamped(
        scorePoints, expedition.getTotalScore(expedition.currentPointId / LogicExpedition::kIdsPerStage));

    fireEvent(kPassed);
    // Narrower than after a normal win: only foes whose row is in kExpeditionMinions die, though
    // allies stop fighting just the same.
    clearField([](const LandMonster& monster) {
        return std::ranges::count(kExpeditionMinions, monster.getDisplayRow().id) > 0;
    });
    inStage = false;
}

// Combo

void LogicArea::addCaromNum() {
    // Each hit starts the gap anew, so a combo may last any length of time as long as no single
    // pause is too long.
    m_comboTimer = 0;
    ++m_comboCount;
    m_bestCombo = std::min(std::max(m_bestCombo, m_comboCount), kLongestCombo);
    // The first hit fires kComboBegan and the later ones kComboGrew, so three hits in a row give
    // one beginning and two growths, with counts 1, 2 and 3.
    fireEvent(m_comboCount == 1 ? kComboBegan : kComboGrew, EventAreaCarom(m_comboCount));
}

void LogicArea::doUpdate(float dt) {
    // With no combo running the timer stands still, so a combo that lapses fires kComboEnded once
    // and not on every update.
    if (m_comboCount <= 0) {
        return;
    }
    m_comboTimer += dt;
    // A pause of exactly two seconds still holds the combo. With steps of 0.5 it survives the
    // fourth, at 2.0, and ends on the fifth, at 2.5.
    if (m_comboTimer > kComboGapSeconds) {
        hideCarom();
    }
}

void LogicArea::hideCarom() {
    // m_bestCombo is left alone, since it belongs to the stage and not to this one combo.
    m_comboTimer = 0;
    m_comboCount = 0;
    fireEvent(kComboEnded, EventAreaCarom(0));
}

// Potions and pick-ups

const CDatasetRechargeData* LogicArea::vipAtEntry() const {
    // Level 0 gives null without a lookup, and the StageRule functions are handed that null as the
    // case of a hero without VIP.
    return m_vipLevelAtEntry > 0 ? findRow<CDatasetRechargeData>(m_vipLevelAtEntry) : nullptr;
}

LogicArea::PotionPhase LogicArea::getPotionPhase() const {
    // With three free potions, 0 taken is Unused, 1 and 2 are Free, and from 3 on it is Paid.
    // Unused is never Paid, so the first potion costs nothing whatever the VIP row says.
    if (m_potionsTaken == 0) {
        return PotionPhase::Unused;
    }
    return m_potionsTaken < StageRule::freePotions(vipAtEntry()) ? PotionPhase::Free : PotionPhase::Paid;
}

int LogicArea::getPotionCount() const {
    // The sign is lost, so read this together with getPotionPhase. With three free potions, 1
    // taken gives 2 left, 3 taken gives 0, and 5 taken gives 2 paid ones used.
    return m_potionsTaken == 0 ? 1 : std::abs(StageRule::freePotions(vipAtEntry()) - m_potionsTaken);
}

int LogicArea::getDrugCast() const {
    if (getPotionPhase() != PotionPhase::Paid) {
        return 0;
    }
    // The number of rows serves as the highest row id, so the table must be numbered from 1
    // without gaps. After one paid potion the next is priced by row 2; once past the last row, its
    // price is charged again and again.
    const int prices = static_cast<int>(allRows<CDatasetBottleData>().size());
    const auto* bottle = findRow<CDatasetBottleData>(std::min(prices, getPotionCount() + 1));
    return bottle ? bottle->diamondPrice : kUnlistedPotionPrice;
}

bool LogicArea::useDrug() {
    if (!checkCanUseDrug()) {
        return false;
    }
    sendUseDrug();
    // The effect is shown at once, without waiting for an answer from the server. The hero's
    // diamonds are not reduced here either.
    showDrugEffect();
    // Must follow showDrugEffect, which takes phase, price and share from the count before this
    // potion, and precede kPotionUsed, whose handlers will want the next potion's figures.
    ++m_potionsTaken;
    fireEvent(kPotionUsed);
    return true;
}

bool LogicArea::checkCanUseDrug() const {
    const LandHero* hero = LogicHeroData::hero();
    if (!hero || hero->getHp() <= 0 || hero->isDead()) {
        return false;
    }
    // Refused only when both bars are full; one that is short is enough. This refusal and the one
    // for a dead hero are silent, and only a lack of diamonds is told.
    if (hero->getHp() >= hero->getMaxHp() && hero->getMp() >= hero->getMaxMp()) {
        return false;
    }
    if (heroData().diamonds < getDrugCast()) {
        toastTip(kNoDiamondsForPotionTip);
        return false;
    }
    return true;
}

void LogicArea::showDrugEffect() const {
    if (getPotionPhase() == PotionPhase::Paid) {
        toastText(kPotionBoughtText, getDrugCast());
    }
    // Not checked for null: useDrug gets here only after checkCanUseDrug has found a living hero.
    LandHero* hero = LogicHeroData::hero();
    const StageRule::PotionShare share = StageRule::potionShare(m_potionsTaken, vipAtEntry());
    showGain(LogicSkillMgr::kHpRestored, shareOf(hero->getMaxHp(), share.hp));
    showGain(LogicSkillMgr::kMpRestored, shareOf(hero->getMaxMp(), share.mp));
    hero->addEffect(kPotionEffect, kPotionEffectZ);
}

void LogicArea::calcSpiritItem(int spiritId, LandItem* item) {
    const auto* orb = findRow<CDatasetScene_spiritData>(spiritId);
    LandHero* hero = LogicHeroData::hero();
    if (!orb || !hero) {
        return;
    }
    // Multiplies before dividing, as whole numbers would otherwise lose the share: 33 / 99 is 0,
    // but 3000 * 33 / 99 is 1000. With a flat 50 on top the orb shows 1050.
    if (const int hp = orb->hp + hero->getMaxHp() * orb->hpPercent / kOrbWhole; hp > 0) {
        showGain(LogicSkillMgr::kHpRestored, hp);
    }
    if (const int mp = orb->mp + hero->getMaxMp() * orb->mpPercent / kOrbWhole; mp > 0) {
        showGain(LogicSkillMgr::kMpRestored, mp);
    }
    // The item is read only for an orb that carries a buff, and only the low 32 bits of its object
    // id are passed on.
    if (orb->buffId != 0) {
        BufferHelper::addBufferEffect(hero, orb->buffId, 0, false, static_cast<std::uint32_t>(item->getObjectId()));
    }
}

void LogicArea::calcGoldItem(int amount) {
    showGain(LogicSkillMgr::kGoldPickedUp, amount);
}

// Revival

bool LogicArea::checkShowRevivification() {
    // With no area row the revival is still offered, but checkCanRevivification will then refuse
    // to send it.
    return !getAreaData() || getAreaData()->type != AreaType::NoRevive;
}

int LogicArea::getRelivePayGold() {
    return getAreaData() ? getAreaData()->reviveGoldCost : kNoPrice;
}

int LogicArea::getRelivePayDiamond() {
    return getAreaData() ? getAreaData()->reviveDiamondCost : kNoPrice;
}

bool LogicArea::checkCanRevivification() {
    if (!getAreaData()) {
        return false;
    }
    // Gold and diamonds must both suffice, as this is not a choice between two prices. Gold comes
    // first, so a hero short of both hears only about the gold. cmp_less compares by value even if
    // the two types differ in sign.
    if (std::cmp_less(heroData().gold, getRelivePayGold())) {
        openGoldOffer();
        toastTip(kNoGoldToReviveTip);
        return false;
    }
    if (heroData().diamonds < getRelivePayDiamond()) {
        toastTip(kNoDiamondsToReviveTip);
        return false;
    }
    return true;
}

bool LogicArea::sendRevivification() {
    if (!checkCanRevivification()) {
        return false;
    }
    // True means only that the request went out. The hero gets up in processRevivification, once
    // the server agrees.
    sendMsg(MSG_REQUEST_REVIVIFICATION_IN_AREA{.roleId = heroData().roleId});
    m_reviveDeadline.start();
    return true;
}

void LogicArea::processRevivification(const MSG_REQUEST_REVIVIFICATION_IN_AREA_R& message) {
    // Ended before the result is looked at, because a refusal is an answer as well.
    m_reviveDeadline.end();
    LandHero* hero = LogicHeroData::hero();
    if (message.result != kResultOk || !hero) {
        toastTip(kReviveFailedTip);
        return;
    }
    hero->addEffect(kReviveEffect, kReviveEffectZ);
    hero->toLive();
    toastTip(kRevivedTip);
    fireEvent(kRevived);
}

// Sweeps, entries and cards

// Every refusal fails the sweep, 12021 to 12024 too: the sweep window waits for an answer, and one that fired nothing
// would leave it waiting.
void LogicArea::pocessSweepBroadcast(const MSG_SWEEP_AREA_R& message) {
    m_sweepDeadline.end();
    if (message.result != kResultOk) {
        fireEvent(kSweepFailed);
        return;
    }
    EventAreaSweep sweep;
    sweep.sweepValue = message.areaId;
    for (const int dropId : message.entries()) {
        sweep.drops[sweep.dropCount++] = dropId;
    }
    fireEvent(kSwept, sweep);
}

void LogicArea::pocessFreeSweepTimesBroadcast(const MSG_QUERY_AREA_FREE_SWEEP_TIME_R& message) {
    fireEvent(kFreeSweepsAnswered, EventAreaFreeSweep(message.freeSweepsLeft));
}

void LogicArea::processAreaTimeLimit(const MSG_REMAIN_ENTER_COUNT_R& message) {
    // Kept as well as fired, so that a window opened later can still read the last answer.
    lastEntriesLeft = EventAreaTimeRetain(message.areaId, message.entriesLeft);
    fireEvent(kEntriesLeftAnswered, lastEntriesLeft);
}

void LogicArea::processFlopCardGain(const MSG_GAIN_FLOP_CARD& message) {
    // The ids are needed twice: to ask for a card, and to tell from the reply whether the free one
    // was turned.
    m_freeCardId = message.freeCardId;
    m_goldCardId = message.paidCardId;
    m_diamondDropGroupId = message.paidDropGroupId;
    fireEvent(kCardsOffered);
}

void LogicArea::processFlopCardRespone(const MSG_FLOP_CARD_R& message) {
    if (message.result == kResultOk) {
        // Any card other than the free one counts as paid. A refusal fires nothing.
        fireEvent(message.cardId == m_freeCardId ? kFreeCardTurned : kPaidCardTurned, EventFlopRespone(message.dropId));
    }
}

// Requests

void LogicArea::readyToChallenge() {
    sendMsg(MSG_AREA_CHALLENGE_READY{});
}

void LogicArea::sendLeaveArea() {
    sendMsg(MSG_REQUEST_LEAVE_AREA{});
    LogicMap::getSingleton()->awaitMap();
}

void LogicArea::sendUseDrug() {
    sendMsg(MSG_TAKE_DRUG_IN_AREA{});
}

void LogicArea::sendToServerRefreshArea() {
    sendMsg(MSG_TIME_TO_REFRESH_AREA{});
}

void LogicArea::requestAreaTimeLimitByID(int areaId) {
    sendMsg(MSG_REMAIN_ENTER_COUNT{.areaId = areaId});
}

void LogicArea::requestSweep(int areaId, int times) {
    sendMsg(MSG_SWEEP_AREA{.areaId = areaId, .times = static_cast<std::int16_t>(times)});
    // Ended by pocessSweepBroadcast, whether the sweep was granted or refused.
    m_sweepDeadline.start();
}

void LogicArea::requestFreeSweepTimes() {
    sendMsg(MSG_QUERY_AREA_FREE_SWEEP_TIME{});
}

void LogicArea::sendFlopCard(std::uint64_t cardId) {
    // 0 is what resetData leaves until cards are offered; then neither a request nor a sound goes
    // out.
    if (cardId != 0) {
        sendMsg(MSG_FLOP_CARD{.cardId = cardId});
        SoundManager::instance()->playEffectByID(kCardSound);
    }
}
