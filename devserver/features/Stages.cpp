/*
 * Runs a party's way through a stage, from the entry check to the reward. enter checks and charges
 * every member, then begin creates one Run, which openScreen hands from screen to screen, while
 * each map instance holds its own Screen with the waves still to come. The referee's signals drive
 * advance, which spawns the next wave, opens the exits or wins the stage. Winning and failing both
 * pass through finish, which lets only the first result count. Sweeps skip the fight but use the
 * same entry checks, drops and passed signal.
 */
#include "devserver/features/Stages.h"

#include "battle/rule/StageRule.h"
#include "data/TableSet.h"
#include "data/records/MonsterRecords.h"
#include "data/records/ShopRecords.h"
#include "data/records/WorldRecords.h"
#include "devserver/core/Server.h"
#include "devserver/features/Bag.h"
#include "devserver/features/DropRoll.h"
#include "devserver/features/Fight.h"
#include "devserver/features/Hero.h"
#include "devserver/features/MapInstance.h"
#include "devserver/features/Maps.h"
#include "devserver/features/Referee.h"
#include "net/messages/RoleMessages.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <set>

namespace devserver {
namespace {

// The id of a spawn row divided by this gives its wave: rows 50 to 59 are wave 5, and row 60
// begins wave 6.
constexpr int kRowsPerWave = 10;
constexpr int kSecondsPerGrade = 60;
constexpr int kGradesPerDeath = 3;
// Stands for no daily limit. It must not fall below kMaxSweeps, since checkEntry compares it with
// the number of entries wanted.
constexpr int kUnlimitedEntries = 99;
constexpr int kPaidCardDiamonds = 10;
constexpr int kMaxSweeps = 5;
// How far the client's once-a-second count of a time limit may run ahead of the server's clock: it starts the count
// late, but may count a tick on either side of each pause.
constexpr ServerClock::Duration kTimeLimitSlack = std::chrono::seconds(2);

// The best of all passes of one base area: the highest difficulty passed, and the best grade at
// any difficulty.
struct Record {
    int difficulty = 0;
    int bestGrade = 0;
};

// A drop already rolled but not yet shown. A price of 0 marks the free card, and onReconnected
// tells the two apart by that.
struct Card {
    const CDatasetDrop_rateData* drop = nullptr;
    int diamonds = 0;
};

struct Progress {
    std::map<int, Record> records; // by base id
    std::set<int> rewardedCities;
    std::map<std::uint64_t, Card> cards;
};

// The counts that belong to a single day, stored with that day.
struct Today {
    std::int64_t day = 0;
    std::map<int, int> entries; // by area id
    int freeSweeps = Stages::kFreeSweepsPerDay;
};

void keepFields(Archive& archive, Record& record) {
    archive(record.difficulty, record.bestGrade);
}

void keepFields(Archive& archive, Card& card) {
    archive(card.drop, card.diamonds);
}

const Today& todayOf(const Role& role, const ServerClock& clock) {
    return clock.ofToday(role.state<Today>());
}

Today& todayOf(Role& role, const ServerClock& clock) {
    return clock.ofToday(role.change<Today>());
}

int entriesLeft(const Role& role, const CDatasetAreaData& area, const ServerClock& clock) {
    // An area with 0 daily entries has no limit.
    if (area.dailyEntries == 0)
        return kUnlimitedEntries;
    const auto& entries = todayOf(role, clock).entries;
    const auto entered = entries.find(area.id);
    return area.dailyEntries - (entered == entries.end() ? 0 : entered->second);
}

// The VIP level in force is the higher of the lasting one and the temporary one, which counts only
// until its end time. With 2 lasting and 4 temporary it is 4, then 2 again. Null means no VIP
// level, or none in the table.
const CDatasetRechargeData* vipOf(const Role& role, Server& server) {
    const bool hasTemporary = role.get(kAttrTempVipEnd) > server.clock().seconds();
    const auto level = std::max(role.get(kAttrVipLevel), hasTemporary ? role.get(kAttrTempVipLevel) : 0);
    return level > 0 ? server.tables().findRow<CDatasetRechargeData>(static_cast<int>(level)) : nullptr;
}

// Takes a pointer so that it can be passed directly to an algorithm over an instance's roles.
bool isAlive(const Role* role) {
    return role->get(kAttrHp) > 0;
}

const FeatureRegistration<Stages> registration(Phase::Progress);

} // namespace

// One party's way through a stage, shared by the screens that it opens.
struct Stages::Run {
    const CDatasetAreaData* area = nullptr;
    ServerClock::Duration start{};
    ServerClock::Duration paused{}; // which the clear time leaves out
    // Counted per role over the whole stage, so a new screen brings no new free potions.
    std::map<RoleId, int> potionsTaken;
    // The falls of all members together, which lower the grade that they share.
    int deaths = 0;
    bool ended = false;
    std::optional<ServerClock::Duration> timeUpAt; // by the server's clock, once the client's count has run out
    // The result, told again to a client back on a new connection: it may have gone down the silent line.
    std::optional<MSG_SUCCESSED_IN_AREA> won;
    std::optional<MSG_FAILED_IN_AREA> failed;
};

struct Stages::Screen {
    // Null in an instance that openScreen did not set up, so it is tested before use.
    std::shared_ptr<Run> run;
    std::map<int, std::vector<MonsterSpawn>> waves; // those yet to come
    bool started = false;
    // Set once the waves are beaten and the screen has a way on; takeExit lets nobody through
    // before that.
    bool cleared = false;
};

// Until other rules are set, each role is a party of one and its own leader.
Stages::Stages(Server& server)
    : Feature(server), m_partyRule([](Role& role) { return std::vector{&role}; }),
      m_leaderRule([](const Role&) { return true; }) {
    handle(&Stages::onReady);
    handle(&Stages::onEnterAgain);
    handle(&Stages::onLeave);
    handle(&Stages::onTimeUp);
    handle(&Stages::onRevive);
    handle(&Stages::onPotion);
    handle(&Stages::onEntriesAsked);
    handle(&Stages::onFreeSweepsAsked);
    handle(&Stages::onSweep);
    handle(&Stages::onFlopCard);

    auto& maps = server.feature<Maps>();
    maps.setPortalRule(PortalType::Area, [this](Role& role, const auto&, int areaId) { return enter(role, areaId); });
    maps.setBattlePortalRule([this](Role& role, const auto& exit, int) { return takeExit(role, exit); });
    m_subscriptions.push_back(maps.roleArrived.connect([this](Role& role, MapInstance&) { onArrived(role); }));

    auto& referee = server.feature<Referee>();
    m_subscriptions.push_back(referee.foesDefeated.connect([this](MapInstance& instance) { advance(instance); }));
    m_subscriptions.push_back(referee.heroDied.connect([this](MapInstance& instance, Role&) { onHeroDied(instance); }));
    // Adds a pause to the run only once it is over, and only while the run has no result. Code
    // that needs the time during a pause must allow for the part not yet added.
    m_subscriptions.push_back(referee.pauseEnded.connect([](MapInstance& instance, ServerClock::Duration held) {
        if (const auto& run = instance.state<Screen>().run; run && !run->ended) {
            run->paused += held;
        }
    }));
}

// Records

bool Stages::hasPassed(const Role& role, int areaId) {
    const auto& records = role.state<Progress>().records;
    // An area id holds the base area and the difficulty: the quotient is the base and the
    // remainder the difficulty. Were kDifficulties 10, area 123 would be base 12 at difficulty 3.
    const auto record = records.find(areaId / StageRule::kDifficulties);
    // Area 0 stands for no area to pass first. A pass at a higher difficulty counts for the lower
    // ones too.
    return areaId == 0 || (record != records.end() && areaId % StageRule::kDifficulties <= record->second.difficulty);
}

int Stages::bestGrade(const Role& role, int areaId) {
    const auto& records = role.state<Progress>().records;
    const auto record = records.find(areaId / StageRule::kDifficulties);
    return record == records.end() ? 0 : record->second.bestGrade;
}

void Stages::markPassed(Role& role, int areaId, int grade) {
    Record& record = role.change<Progress>().records[areaId / StageRule::kDifficulties];
    // Taking the larger value means that a later, poorer pass never lowers the record.
    record.difficulty = std::max(record.difficulty, areaId % StageRule::kDifficulties);
    record.bestGrade = std::max(record.bestGrade, grade);
}

void Stages::onVeteranCreated(Role& role) {
    for (const auto& area : server().tables().allRows<CDatasetAreaData>()) {
        if (area.kind == AreaKind::Stage) {
            markPassed(role, area.id);
            // Marks the city's prize as already taken without paying it, so rewardCity will not
            // hand it out afterwards.
            role.change<Progress>().rewardedCities.insert(area.cityId);
        }
    }
}

void Stages::onEnterGame(Role& role) {
    std::vector<PassedAreaInfo> areas;
    for (const auto& [base, record] : role.state<Progress>().records) {
        areas.push_back({.areaNumber = base,
                         .difficulty = static_cast<std::uint8_t>(record.difficulty),
                         .bestGrade = static_cast<std::uint8_t>(record.bestGrade)});
    }
    role.sendPages(MSG_LOAD_PASSED_AREA_R{}, areas);
}

// Entering

int Stages::checkEntry(const Role& role, const CDatasetAreaData& area, int times) {
    // The added rules come first, and the first refusal is returned with its own code. The checks
    // below share one code.
    for (const EntryRule& rule : m_entryRules) {
        if (const int result = rule(role, area); result != kResultOk) {
            return result;
        }
    }
    // The number of entries and the stamina are multiplied by times, which is 1 for a normal entry
    // and the number of sweeps for a sweep. Gold and diamonds are left to the callers, since a
    // sweep has its own price.
    const bool allowed = hasPassed(role, area.preAreaId) && role.level() >= area.minLevel &&
                         role.level() <= area.maxLevel && entriesLeft(role, area, server().clock()) >= times &&
                         role.get(kAttrStamina) >= area.staminaCost * times;
    return allowed ? kResultOk : kResultNoEntry;
}

void Stages::chargeEntry(Role& role, const CDatasetAreaData& area, int times) {
    todayOf(role, server().clock()).entries[area.id] += times;
    role.spend(kAttrStamina, area.staminaCost * times);
}

int Stages::enter(Role& role, int areaId) {
    const auto* area = server().tables().findRow<CDatasetAreaData>(areaId);
    const std::vector<Role*> party = m_partyRule(role);
    // An empty party is how the party rule can refuse the entry.
    if (!area || area->firstScreenId == 0 || party.empty()) {
        return kResultRefused;
    }
    // Everybody is checked before anybody is charged. One member who may not enter stops the whole
    // party, and nobody has paid by then.
    for (const Role* member : party) {
        if (const int result = checkEntry(*member, *area, 1); result != kResultOk) {
            return result;
        }
        if (member->get(kAttrGold) < area->goldCost || member->get(kAttrDiamonds) < area->diamondCost) {
            return kResultNoEntry;
        }
    }
    for (Role* member : party) {
        chargeEntry(*member, *area, 1);
        member->spend(kAttrGold, area->goldCost);
        member->spend(kAttrDiamonds, area->diamondCost);
    }
    begin(party, *area);
    return kResultOk;
}

void Stages::begin(const std::vector<Role*>& party, const CDatasetAreaData& area) {
    for (Role* member : party) {
        member->send(MSG_ROLE_ABOUT_TO_ENTER_AREA{.areaId = area.id});
        Hero::restoreHealthAndMana(*member);
    }
    // The clock of the run starts here, before the first screen is opened, and is not set again on
    // later screens.
    openScreen(party, area.firstScreenId,
               std::make_shared<Run>(Run{.area = &area, .start = server().clock().elapsed()}));
    // Comes after openScreen, so listeners are told once the party has been sent on its way.
    for (Role* member : party) {
        entered.emit(*member, area);
    }
}

void Stages::onEnterAgain(Role& role, const MSG_ENTER_AREA_AFTER_SUCCESS& request) {
    // Refused while a stage is still being fought; runOf gives null once the result is in.
    role.send(MSG_ENTER_AREA_AFTER_SUCCESS_R{.result = runOf(role) ? kResultRefused : enter(role, request.areaId)});
}

void Stages::onEntriesAsked(Role& role, const MSG_REMAIN_ENTER_COUNT& request) {
    const auto* area = server().tables().findRow<CDatasetAreaData>(request.areaId);
    const int left = area ? entriesLeft(role, *area, server().clock()) : 0;
    role.send(MSG_REMAIN_ENTER_COUNT_R{.areaId = request.areaId, .entriesLeft = static_cast<std::int16_t>(left)});
}

// Once the stage has its result, the one who leads takes the party back with him: the others' choices were his to make.
// Before that, whoever leaves goes alone, and the others fight on.
void Stages::onLeave(Role& role, const MSG_REQUEST_LEAVE_AREA&) {
    const MapInstance* instance = Maps::instanceOf(role);
    if (!instance || instance->isTown()) {
        return;
    }
    const auto& run = instance->state<Screen>().run;
    const bool takesParty = run && run->ended && m_leaderRule(role);
    // A copy, since each role leaves the list as it is sent on.
    for (Role* leaving : takesParty ? instance->roles() : std::vector{&role}) {
        server().feature<Maps>().sendToTown(*leaving);
        Hero::restoreHealthAndMana(*leaving);
    }
}

// Screens and waves

const CDatasetAreaData* Stages::areaOf(const MapInstance& instance) {
    const auto& run = instance.state<Screen>().run;
    return run ? run->area : nullptr;
}

// Empty for a role that is not in a stage. It still gives a value after the result, as it does not
// look at ended.
std::optional<ServerClock::Duration> Stages::playTime(const Role& role) const {
    const MapInstance* instance = Maps::instanceOf(role);
    const Run* run = instance ? instance->state<Screen>().run.get() : nullptr;
    return run ? std::optional(playTime(*run)) : std::nullopt;
}

ServerClock::Duration Stages::playTime(const Run& run) const {
    // With 200 seconds since the start and 30 of them in finished pauses, this gives 170. A pause
    // that is still on is not yet taken off.
    return server().clock().elapsed() - run.start - run.paused;
}

// Gives only a run without a result, which is what stops potions, revivals and exits after the
// end. A result that is not null also means that the role has an instance, and callers dereference
// it on that ground.
Stages::Run* Stages::runOf(const Role& role) {
    const MapInstance* instance = Maps::instanceOf(role);
    Run* run = instance ? instance->state<Screen>().run.get() : nullptr;
    return run && !run->ended ? run : nullptr;
}

void Stages::openScreen(const std::vector<Role*>& party, int screenId, std::shared_ptr<Run> run) {
    auto& maps = server().feature<Maps>();
    MapInstance* instance = maps.open(screenId);
    if (!instance) {
        return;
    }
    auto& screen = instance->state<Screen>();
    // The run is shared, not copied, so time, deaths and potions carry over while the new screen
    // starts with its own waves and flags.
    screen.run = std::move(run);
    for (const auto& row : server().tables().allRows<CDatasetCfg_refresh_listData>()) {
        if (row.screenId == screenId && row.kind == SpawnKind::Monster) {
            // The map is ordered, so waves come in the order of their numbers, and numbers left
            // out in the table do no harm.
            screen.waves[row.id / kRowsPerWave].push_back({row.typeId, row.x, row.y, row.id});
        }
    }
    for (Role* member : party) {
        maps.send(*member, *instance);
    }
}

void Stages::onReady(Role& role, const MSG_AREA_CHALLENGE_READY&) {
    if (!runOf(role)) {
        return;
    }
    MapInstance& instance = *Maps::instanceOf(role);
    auto& screen = instance.state<Screen>();
    // Each member reports ready on his own. The first report starts the waves, later ones during
    // the fight do nothing, and one that arrives after the screen is cleared is told so again.
    if (screen.cleared) {
        role.send(MSG_CURRENT_SCENE_PASSED{});
    } else if (!screen.started) {
        screen.started = true;
        advance(instance);
    }
}

bool Stages::spawnNextWave(MapInstance& instance) {
    auto& waves = instance.state<Screen>().waves;
    // A loop rather than a single test, so that a wave which leaves no living foe is passed over
    // at once. Otherwise nobody would be left whose defeat could call for the next one.
    while (!waves.empty() && instance.state<Fight>().livingFoes() == 0) {
        // extract takes the wave out of the map before it is spawned, so waves holds only those
        // still to come.
        server().feature<Referee>().spawnMonsters(instance, waves.extract(waves.begin()).mapped());
    }
    return instance.state<Fight>().livingFoes() > 0;
}

bool Stages::isLastWave(const MapInstance& instance) const {
    const auto& screen = instance.state<Screen>();
    if (!screen.run || !screen.waves.empty()) {
        return false;
    }
    const auto portals = server().tables().allRows<CDatasetTransmitData>();
    // A screen from which no portal leads is the last one. A wave leaves the map as it is spawned,
    // so this is already true while the last wave is being fought.
    return std::ranges::count(portals, instance.screenId(), &CDatasetTransmitData::screenId) == 0;
}

void Stages::advance(MapInstance& instance) {
    auto& screen = instance.state<Screen>();
    // Stops here as long as there are living foes; their defeat calls this method again.
    if (!screen.run || screen.run->ended || spawnNextWave(instance)) {
        return;
    }
    const auto portals = server().tables().allRows<CDatasetTransmitData>();
    if (std::ranges::count(portals, instance.screenId(), &CDatasetTransmitData::screenId) == 0) {
        win(instance);
        return;
    }
    screen.cleared = true;
    instance.broadcast(MSG_CURRENT_SCENE_PASSED{});
}

int Stages::takeExit(Role& role, const CDatasetTransmitData& exit) {
    const MapInstance* instance = Maps::instanceOf(role);
    // runOf is tested first because it also rules out a null instance.
    if (!runOf(role) || !instance->state<Screen>().cleared) {
        return kResultRefused;
    }
    // A copy, since each role leaves the list as it is sent on.
    const std::vector<Role*> party = instance->roles();
    // One member's step through the exit takes along everybody in the instance, with the same run.
    openScreen(party, exit.target, instance->state<Screen>().run);
    return kResultOk;
}

// Potions and deaths

int Stages::potionPrice(int paidBefore) {
    const auto prices = server().tables().allRows<CDatasetBottleData>();
    // Past the end of the table the last price holds: with prices of 5, 10 and 20, the fourth paid
    // potion costs 20 as well.
    return prices.empty() ? 1 : prices[std::min<std::size_t>(paidBefore, prices.size() - 1)].diamondPrice;
}

void Stages::onPotion(Role& role, const MSG_TAKE_DRUG_IN_AREA&) {
    Run* run = runOf(role);
    Fighter* fighter = Referee::fighterOf(role);
    if (!run || !fighter || !isAlive(&role)) {
        return;
    }
    const auto* vip = vipOf(role, server());
    int& taken = run->potionsTaken[role.id()];
    // With 3 free potions, the third gives -1 and costs nothing, while the fourth gives 0 and
    // takes the first price.
    const int paidBefore = taken - StageRule::freePotions(vip);
    if (paidBefore >= 0 && !role.spend(kAttrDiamonds, potionPrice(paidBefore))) {
        return;
    }
    // The share depends on the potions taken before this one. The count rises only here, after
    // payment, so a potion that could not be paid for is not counted.
    const StageRule::PotionShare share = StageRule::potionShare(taken++, vip);
    const auto part = [&](EDT_ATTRIBUTE maximum, float of) {
        return static_cast<int>(static_cast<float>(role.get(maximum)) * of);
    };
    server().feature<Referee>().restore(*Maps::instanceOf(role), *fighter, part(kAttrMaxHp, share.hp),
                                        part(kAttrMaxMp, share.mp));
}

// Companions show each other's health, and roll each other's blows from the same level and figures as the server.
// Mana is left out: each client checks its own hero's, and a companion's casts reach the others already accepted.
namespace {

bool isShownToCompanions(EDT_ATTRIBUTE attribute) {
    const auto* field = std::ranges::find(kFightAttributeFields, attribute, &FightAttributeField::attribute);
    return attribute == kAttrLevel || (attribute != kAttrMp && field != kFightAttributeFields.end());
}

MSG_ROLE_ATTRIBUTE healthOf(const Role& role, std::int64_t hp) {
    MSG_ROLE_ATTRIBUTE health{.roleId = role.id()};
    health.add({kAttrMaxHp, role.get(kAttrMaxHp)});
    health.add({kAttrHp, hp});
    return health;
}

MSG_ROLE_ATTRIBUTE figuresOf(const Role& role) {
    MSG_ROLE_ATTRIBUTE figures{.roleId = role.id()};
    figures.add({kAttrLevel, role.level()});
    for (const FightAttributeField& field : kFightAttributeFields) {
        if (isShownToCompanions(field.attribute)) {
            figures.add({field.attribute, role.get(field.attribute)});
        }
    }
    return figures;
}

} // namespace

// A change of his other figures reaches his companions as teammates (`Teams`).
void Stages::onAttributeChanged(Role& role, const AttributeChange& change) {
    // Takes the new health from the change and tells it only during a fight that has no result
    // yet.
    if (change.attribute == kAttrHp && runOf(role)) {
        Maps::instanceOf(role)->broadcast(healthOf(role, change.after), &role);
    }
}

// What a companion last showed may be from an earlier stage, where he fell, or from before he was healed in town, and
// his figures from when he joined the team.
void Stages::onArrived(Role& role) {
    if (!runOf(role)) {
        return;
    }
    const MapInstance& instance = *Maps::instanceOf(role);
    instance.broadcast(figuresOf(role), &role);
    for (const Role* other : instance.roles()) {
        if (other != &role) {
            role.send(figuresOf(*other));
        }
    }
}

// His figure comes back to the others' windows as a newcomer's, and the news of a fall on either side may have gone
// down the silent line: each side is told the other's figures, health among them, as on an arrival.
// So may the stage's result, and the cards that it offered.
void Stages::onReconnected(Role& role) {
    onArrived(role);
    const MapInstance* instance = Maps::instanceOf(role);
    const Run* run = instance ? instance->state<Screen>().run.get() : nullptr;
    // The result is repeated only to a role that is still among those in the instance.
    if (!run || !run->ended || !std::ranges::count(instance->roles(), &role)) {
        return;
    }
    if (run->won) {
        role.send(*run->won);
    } else if (run->failed) {
        role.send(*run->failed);
    }
    const auto& cards = role.state<Progress>().cards;
    const auto free = std::ranges::find(cards, 0, [](const auto& card) { return card.second.diamonds; });
    const auto paid = std::ranges::find_if(cards, [](const auto& card) { return card.second.diamonds > 0; });
    // Both cards must still be there. A card that has been turned is erased, so the offer is not
    // repeated once either one is used.
    if (run->won && free != cards.end() && paid != cards.end()) {
        role.send(
            MSG_GAIN_FLOP_CARD{.freeCardId = free->first, .paidCardId = paid->first, .paidDropGroupId = run->area->id});
    }
}

void Stages::onHeroDied(MapInstance& instance) {
    const auto& run = instance.state<Screen>().run;
    if (!run) {
        return;
    }
    ++run->deaths;
    // Deaths are counted in every area, but only where nobody can be revived does the fall of the
    // last living member end the stage.
    if (run->area->type == AreaType::NoRevive && std::ranges::none_of(instance.roles(), isAlive)) {
        fail(instance, AreaFailure::Died);
    }
}

void Stages::onRevive(Role& role, const MSG_REQUEST_REVIVIFICATION_IN_AREA&) {
    const Run* run = runOf(role);
    // The order matters: spending the diamonds comes last, so it happens only when everything else
    // allows the revival. The gold is already known to suffice, and is taken below.
    if (!run || isAlive(&role) || run->area->type == AreaType::NoRevive ||
        role.get(kAttrGold) < run->area->reviveGoldCost || !role.spend(kAttrDiamonds, run->area->reviveDiamondCost)) {
        role.send(MSG_REQUEST_REVIVIFICATION_IN_AREA_R{.result = kResultRefused});
        return;
    }
    role.spend(kAttrGold, run->area->reviveGoldCost);
    role.send(MSG_REQUEST_REVIVIFICATION_IN_AREA_R{.result = kResultOk});
    Hero::restoreHealthAndMana(role);
}

// Results

// The client keeps the limit's clock, but the stage ends only once the server's own count, without the pauses, has
// reached it too: a client that counted the time that its fight was held waits for the server. The client holds its
// fight as it sends this, so from here on the server counts by its clock alone.
void Stages::onTimeUp(Role& role, const MSG_TIME_TO_REFRESH_AREA&) {
    Run* run = runOf(role);
    // Only the first claim sets the time; further ones, from companions for example, change
    // nothing.
    if (!run || run->timeUpAt) {
        return;
    }
    MapInstance& instance = *Maps::instanceOf(role);
    const auto& pausedSince = instance.state<Fight>().pausedSince;
    const ServerClock::Duration now = server().clock().elapsed();
    // The pause that is on now has not been added to the run yet, so its length so far is worked
    // out here, up to the longest that the referee allows.
    const ServerClock::Duration held =
        pausedSince ? std::min(now - *pausedSince, Referee::kLongestPause) : ServerClock::Duration{};
    // For a limit of 300 seconds, a play time of 290 and a current pause of 10: 300 - 2 - (290 -
    // 10) leaves 18 seconds to wait.
    const ServerClock::Duration left =
        std::chrono::seconds(run->area->timeLimitSeconds) - kTimeLimitSlack - (playTime(*run) - held);
    if (run->area->timeLimitSeconds == 0 || left <= ServerClock::Duration{}) {
        return fail(instance, AreaFailure::TimeEnded);
    }
    run->timeUpAt = now + left;
    m_timeUpsClaimed = true;
}

void Stages::onTick(double /*seconds*/) {
    // Reads the flag and clears it, so the instances are searched only while a claim is waiting.
    // The loop sets it again for each claim whose time has not come.
    if (!std::exchange(m_timeUpsClaimed, false)) {
        return;
    }
    for (MapInstance* instance : server().feature<Maps>().instances()) {
        const auto& run = instance->state<Screen>().run;
        if (!run || !run->timeUpAt || run->ended) {
            continue;
        }
        if (server().clock().elapsed() >= *run->timeUpAt) {
            fail(*instance, AreaFailure::TimeEnded);
        }
        // A run that has just failed is ended by now and no longer holds the flag up.
        m_timeUpsClaimed = m_timeUpsClaimed || !run->ended;
    }
}

bool Stages::finish(MapInstance& instance) {
    const auto& run = instance.state<Screen>().run;
    if (!run || run->ended) {
        return false;
    }
    // Set before the fight is ended, so that whatever follows from that finds a run that already
    // has its result.
    run->ended = true;
    Referee::endFight(instance);
    return true;
}

void Stages::fail(MapInstance& instance, AreaFailure why) {
    if (!finish(instance)) {
        return;
    }
    const auto& run = instance.state<Screen>().run;
    // Stored before it is sent, so that onReconnected can repeat it.
    run->failed = MSG_FAILED_IN_AREA{.kind = why};
    instance.broadcast(*run->failed);
    // A copy, so the loop does not depend on the instance's list staying as it is while listeners
    // run.
    for (Role* role : std::vector(instance.roles())) {
        failed.emit(*role, *areaOf(instance));
    }
}

void Stages::win(MapInstance& instance) {
    // A pause that is still on counts until now.
    server().feature<Referee>().endPause(instance);
    if (!finish(instance)) {
        return;
    }
    Run& run = *instance.state<Screen>().run;
    const auto seconds = static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(playTime(run)).count());
    // Each full minute costs one grade and each death three, but the grade never falls below 1. A
    // clear in 130 seconds with one death loses 2 + 3 = 5 grades from the best.
    const int grade = std::max(1, kBestGrade - seconds / kSecondsPerGrade - run.deaths * kGradesPerDeath);
    run.won = MSG_SUCCESSED_IN_AREA{.grade = static_cast<std::int16_t>(grade),
                                    .clearSeconds = static_cast<std::int16_t>(seconds)};
    instance.broadcast(*run.won);
    for (Role* role : std::vector(instance.roles())) {
        reward(*role, *run.area, grade);
    }
}

void Stages::reward(Role& role, const CDatasetAreaData& area, int grade) {
    // Has to come first, since rewardCity below judges the city by the recorded grades and must
    // see this one.
    markPassed(role, area.id, grade);
    const int experience = StageRule::passExperience(area, StageRule::starsOf(grade));
    server().feature<Hero>().gainExperience(role,
                                            experience + StageRule::vipExperience(experience, vipOf(role, server())));
    role.add(kAttrGold, area.firstExtraReward);
    role.add(kAttrGiftGold, area.secondExtraReward);
    rewardCity(role, area.cityId);
    offerCards(role, area);
    passed.emit(role, area, grade);
}

void Stages::rewardCity(Role& role, int cityId) {
    const auto* prize = server().tables().findRow<CDatasetMap_rewardData>(cityId);
    // A stage of this city whose best grade is worth fewer stars than the top grade. A stage never
    // passed counts with grade 0.
    const auto lacksStars = [&](const CDatasetAreaData& area) {
        return area.kind == AreaKind::Stage && area.cityId == cityId &&
               StageRule::starsOf(bestGrade(role, area.id)) < StageRule::starsOf(kBestGrade);
    };
    // The insertion is the last test, so a city is marked only when its prize is due, and its
    // result makes sure that the prize is paid once.
    if (prize && std::ranges::none_of(server().tables().allRows<CDatasetAreaData>(), lacksStars) &&
        role.change<Progress>().rewardedCities.insert(cityId).second) {
        role.add(kAttrDiamonds, prize->firstAmount);
        role.add(kAttrGold, prize->secondAmount);
    }
}

// Drops: an area's are the rows of drop_rate.csv that have its id as their group.

const CDatasetDrop_rateData* Stages::rollDrop(const CDatasetAreaData& area) {
    return rollDropRow(server(), area.id);
}

void Stages::giveDrop(Role& role, const CDatasetDrop_rateData& drop) {
    for (const PropStack& prop : StageRule::propsOf(drop)) {
        server().feature<Bag>().give(role, prop);
    }
    role.add(kAttrGold, drop.gold);
    server().feature<Hero>().gainExperience(role, drop.experience);
}

void Stages::offerCards(Role& role, const CDatasetAreaData& area) {
    auto& cards = role.change<Progress>().cards;
    // Cards left unturned from an earlier stage are lost as soon as a new one is won.
    cards.clear();
    if (const auto* drop = rollDrop(area)) {
        const MSG_GAIN_FLOP_CARD offer{
            .freeCardId = server().newId(), .paidCardId = server().newId(), .paidDropGroupId = area.id};
        cards[offer.freeCardId] = {.drop = drop};
        // Each card is rolled separately and its content is fixed now; turning it only shows what
        // it holds.
        cards[offer.paidCardId] = {.drop = rollDrop(area), .diamonds = kPaidCardDiamonds};
        role.send(offer);
    }
}

void Stages::onFlopCard(Role& role, const MSG_FLOP_CARD& request) {
    auto& cards = role.change<Progress>().cards;
    const auto card = cards.find(request.cardId);
    // Only the role's own cards are searched, so an id offered to somebody else is refused. A card
    // that cannot be paid for stays available.
    if (card == cards.end() || !role.spend(kAttrDiamonds, card->second.diamonds)) {
        role.send(MSG_FLOP_CARD_R{.result = kResultRefused, .cardId = request.cardId});
        return;
    }
    // Refers to the table's row and not to the card, so it is still valid after the card is
    // erased.
    const CDatasetDrop_rateData& drop = *card->second.drop;
    // Erased before the drop is given, so a card pays out once.
    cards.erase(card);
    role.send(MSG_FLOP_CARD_R{.result = kResultOk, .cardId = request.cardId, .dropId = drop.id});
    giveDrop(role, drop);
}

// Sweeps

void Stages::onFreeSweepsAsked(Role& role, const MSG_QUERY_AREA_FREE_SWEEP_TIME&) {
    const int left = todayOf(role, server().clock()).freeSweeps;
    role.send(MSG_QUERY_AREA_FREE_SWEEP_TIME_R{.freeSweepsLeft = static_cast<std::int16_t>(left)});
}

bool Stages::paySweep(Role& role, const CDatasetAreaData& area, int times) {
    int& freeSweeps = todayOf(role, server().clock()).freeSweeps;
    // The range is tested first, because a count below 1 would turn the charges multiplied by it
    // into nothing or into a gain. Payment stands last, so a refused sweep costs nothing.
    if (times < 1 || times > kMaxSweeps || area.sweepable == 0 || !hasPassed(role, area.id) ||
        checkEntry(role, area, times) != kResultOk ||
        !role.spend(kAttrDiamonds, StageRule::sweepPrice(times, freeSweeps))) {
        return false;
    }
    // Lowered only after the price was worked out from the old number. Five sweeps with 2 free
    // ones left bring it to 0, not to -3.
    freeSweeps = std::max(0, freeSweeps - times);
    chargeEntry(role, area, times);
    return true;
}

void Stages::onSweep(Role& role, const MSG_SWEEP_AREA& request) {
    const auto* area = server().tables().findRow<CDatasetAreaData>(request.areaId);
    if (!area || !paySweep(role, *area, request.times)) {
        role.send(MSG_SWEEP_AREA_R{.result = kResultRefused, .areaId = request.areaId});
        return;
    }
    MSG_SWEEP_AREA_R reply{.result = kResultOk, .areaId = request.areaId};
    // Sweeps are rewarded by the best grade reached so far, and they do not change the record.
    const int grade = bestGrade(role, area->id);
    for (int sweep = 0; sweep < request.times; ++sweep) {
        server().feature<Hero>().gainExperience(role, StageRule::sweepExperience(*area, grade, vipOf(role, server())));
        const auto* drop = rollDrop(*area);
        if (drop) {
            giveDrop(role, *drop);
        }
        // A sweep without a drop adds 0, so the reply has one entry for each sweep, in order.
        reply.add(drop ? drop->id : 0);
        // Sent for each sweep, so listeners count it like a stage that was fought and won.
        passed.emit(role, *area, grade);
    }
    role.send(reply);
}

void Stages::keep(Role& role, Archive& archive) {
    Progress& progress = role.change<Progress>();
    Today& today = role.change<Today>();
    // The day is stored together with the entries and free sweeps, so that counts read back on a
    // later day can be told from that day's.
    archive(progress.records, progress.rewardedCities, progress.cards, today.day, today.entries, today.freeSweeps);
    // A card whose drop row is gone from the tables has nothing to turn up.
    if (archive.reading())
        std::erase_if(progress.cards, [](const auto& card) { return !card.second.drop; });
}

} // namespace devserver
