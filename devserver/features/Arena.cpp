// The arena: one ladder of all roles, on which a winning challenger swaps places with a better-placed defender.
#include "data/TableSet.h"
#include "data/records/ArenaRecords.h"
#include "data/records/WorldRecords.h"
#include "devserver/core/Server.h"
#include "devserver/features/Bag.h"
#include "devserver/features/Contests.h"
#include "devserver/features/Hero.h"
#include "devserver/features/Maps.h"
#include "devserver/features/Referee.h"
#include "devserver/features/Stages.h"
#include "net/messages/ArenaMessages.h"

#include <algorithm>
#include <functional>
#include <unordered_set>
#include <utility>

namespace devserver {
namespace {

// Sent to the client as the result of a reply: kCannotPay comes from onBuy, the others from
// checkStart.
enum Refusal { kUnknownOpponent = 23001, kNoChallenges = 23002, kBusy = 23006, kSelf = 23008, kCannotPay = 23011 };

// Restoring by time stops at this many, while a purchase adds as many again on top of what is
// left, so a role can hold more.
constexpr int kFullChallenges = 5;
constexpr int kChallengesPrice = 50;
constexpr int kRestoreSeconds = 1800;
constexpr int kTopPlaces = 3;
constexpr int kPlacesAbove = 5;
constexpr int kWinPoints = 30;
constexpr int kLossPoints = 10;
constexpr int kMedalSundry = 1;
constexpr int kWinMedals = 3;
// Ids of the ladder in a piece of what the store keeps of it.
constexpr std::size_t kLadderPiece = 1024;

// Kept with the role by keep(). restoreTime is the moment, in the server clock's seconds, when the
// next challenge comes back, and 0 until restore() first sets it.
struct Standing {
    std::vector<ArenaRecord> records; // newest first
    int bought = 0;
    std::int64_t restoreTime = 0;
    std::int64_t rewardDay = 0;
};

// State of one map instance. onStart names the defender and decide() takes it away, so a null
// defender also marks every map where no arena fight is on.
struct Bout {
    Role* defender = nullptr; // null once it is decided
    bool begun = false;
};

// Places count from 1, so the role at index 0 of the ladder has place 1.
int placeOf(const Role& role) {
    return static_cast<int>(role.get(kAttrArenaPlace));
}

RoleArenaInfo entryOf(const Role& role) {
    return {
        .summary = role.summary(), .fightPower = role.fightPower(), .place = placeOf(role), .mark = role.isPlaying()};
}

// The ladder lives in two vectors, of roles and of their ids, and in each role's place attribute.
// Whatever moves a role has to change all three and report the piece of ids that it touched
// through worldPieceChanged, or the store keeps the old order.
class Arena : public Feature {
public:
    explicit Arena(Server& server) : Feature(server) {
        handle(&Arena::onChallengeList);
        handle(&Arena::onRankList);
        handle(&Arena::onStart);
        handle(&Arena::onReady);
        handle(&Arena::onStop);
        handle(&Arena::onExit);
        handle(&Arena::onBuy);
        handle(&Arena::onChallengesAsked);
        handle(&Arena::onRewardAsked);
        handle(&Arena::onCollect);

        auto& referee = server.feature<Referee>();
        // Runs for an arrival on any map. Only one whose defender is set and not yet decided gets
        // a dummy, so onStart has to name the defender before the challenger arrives.
        m_subscriptions.push_back(server.feature<Maps>().roleArrived.connect([&referee](Role&, MapInstance& instance) {
            if (const Role* defender = instance.state<Bout>().defender) {
                DummyInfo dummy = referee.dummyOf(*defender);
                dummy.x = kDuelistX;
                dummy.y = kDuelistY;
                referee.spawnDummy(instance, dummy);
            }
        }));
        // A dead hero is a lost fight and a dead dummy a won one. Deaths on other maps are
        // reported here too, and decide() drops them because they have no defender.
        m_subscriptions.push_back(
            referee.heroDied.connect([this](MapInstance& instance, Role&) { decide(instance, false); }));
        m_subscriptions.push_back(
            referee.dummyDied.connect([this](MapInstance& instance, const Fighter&) { decide(instance, true); }));
        // Compares addresses, which works because findArea() returns the table's own row. Without
        // an arena area it returns null, which equals no row, and the rule refuses nothing.
        server.feature<Stages>().addEntryRule([this](const Role&, const CDatasetAreaData& area) -> int {
            return &area == findArea() ? int{Stages::kResultRefused} : int{kResultOk};
        });
    }

    // The role gets no place yet: it waits in m_newcomers until the next entry of any role puts it
    // on the ladder.
    void onRoleCreated(Role& role) override {
        role.set({{kAttrArenaChallengesLeft, kFullChallenges}, {kAttrArenaLevel, 1}});
        m_newcomers.push_back(&role);
    }

    void onBeforeEnterGame(Role& role) override {
        // Only those not on the ladder yet are sorted: the roles made since the last entry, or, once the world is
        // built or brought back, every role that the ladder lacks.
        std::vector<Role*> newcomers;
        // The search of all roles is needed once after the start and once after each loading of
        // the ladder; the exchange turns it off again.
        if (std::exchange(m_seekAll, false)) {
            const std::unordered_set<const Role*> placed(m_ladder.begin(), m_ladder.end());
            newcomers = server().accounts().roles();
            std::erase_if(newcomers, [&placed](const Role* other) { return placed.contains(other); });
        } else {
            newcomers = std::move(m_newcomers);
            std::erase_if(newcomers, [](const Role* other) { return other->isGone(); });
        }
        // After a full search the waiting list still holds roles that the search may just have
        // placed, and they would join a second time at the next entry.
        m_newcomers.clear();
        // Strongest first, but the entering role counts as -1 and so comes last. On a ladder of
        // 10, newcomers of power 500 and 900 and the entering role take places 12, 11 and 13.
        std::ranges::stable_sort(newcomers, std::greater{},
                                 [&role](const Role* other) { return other == &role ? -1 : other->fightPower(); });
        for (Role* newcomer : newcomers) {
            // Must be worked out before the id is added, while the size is still the new id's
            // index. The 1024th id has index 1023 and lies in piece 0; after the push, 1024 / 1024
            // would name piece 1.
            worldPieceChanged(m_ladderIds.size() / kLadderPiece);
            m_ladder.push_back(newcomer);
            m_ladderIds.push_back(newcomer->id());
            newcomer->set(kAttrArenaPlace, std::ssize(m_ladder));
        }
        restore(role);
    }

    void onEnterGame(Role& role) override {
        role.send(MSG_ROLE_ARENA_INFO{.info = {.place = placeOf(role),
                                               .arenaLevel = role.get(kAttrArenaLevel),
                                               .points = role.get(kAttrArenaPoints),
                                               .challengesLeft = role.get(kAttrArenaChallengesLeft),
                                               .restoreTime = role.change<Standing>().restoreTime,
                                               .placeReward = role.get(kAttrArenaPlaceReward)}});
        role.send(MSG_ARENA_RECORD{}.assign(role.change<Standing>().records));
        sendChallenges(role);
    }

    void keep(Role& role, Archive& archive) override {
        Standing& standing = role.change<Standing>();
        // The same call reads and writes, so the order of these fields is the stored layout.
        archive(standing.records, standing.bought, standing.restoreTime, standing.rewardDay);
    }
    // A role that the store brings back is on the ladder already, and was not created again. The ladder is kept by
    // its roles' ids, which lie together, in pieces of a few pages each, so that a change of places writes one or two.
    bool keepsWorldInPieces() const override { return true; }
    // Rounds up, so that a last piece that is not full counts: 1024 ids make one piece, 1025 make
    // two, and an empty ladder none.
    std::size_t worldPieces() const override { return (m_ladderIds.size() + kLadderPiece - 1) / kLadderPiece; }
    void keepWorldPiece(std::size_t index, Archive& archive) override {
        // Both ends are held within the ladder: of 2500 ids, piece 2 is 2048 to 2500. A piece past
        // the end, as when an empty ladder is being read, starts from no ids.
        const std::size_t from = std::min(index * kLadderPiece, m_ladderIds.size());
        const std::size_t to = std::min(from + kLadderPiece, m_ladderIds.size());
        std::vector<RoleId> ids(m_ladderIds.begin() + static_cast<std::ptrdiff_t>(from),
                                m_ladderIds.begin() + static_cast<std::ptrdiff_t>(to));
        archive(ids);
        if (!archive.reading())
            return;
        // The pieces come back in order. A role that did not come back leaves the ladder.
        if (index == 0) {
            // Later pieces are appended to what the first one left, so only piece 0 may clear. The
            // search is asked for again because the stored ladder may lack roles that the world
            // has.
            m_ladder.clear();
            m_ladderIds.clear();
            m_seekAll = true;
        }
        for (const RoleId id : ids) {
            // Role and id are added together or not at all, which keeps the indexes of the two
            // vectors equal. The accounts have to be there before the ladder is read, or its roles
            // are not found.
            if (Role* role = server().accounts().byId(id)) {
                m_ladder.push_back(role);
                m_ladderIds.push_back(id);
            }
        }
    }

private:
    // The first area whose first screen is of the arena type, or null when the tables have none.
    const CDatasetAreaData* findArea() const {
        for (const auto& area : server().tables().allRows<CDatasetAreaData>()) {
            const auto* screen = server().tables().findRow<CDatasetCfg_scrnData>(area.firstScreenId);
            if (screen && screen->type == ScreenType::Arena) {
                return &area;
            }
        }
        return nullptr;
    }

    // Tells the client only of a change: it answers the attribute by asking again.
    void restore(Role& role) {
        // A reference into the kept state, so the steps below move the stored time itself.
        std::int64_t& due = role.change<Standing>().restoreTime;
        const std::int64_t now = server().clock().seconds();
        // Makes up for all the time since the last look, one challenge for each due moment passed.
        // With 1 left, due at 1000 and now 3000, the moments 1000 and 2800 give 3 challenges, and
        // the next is due at 4600, so a wait already begun is not lost.
        for (; role.get(kAttrArenaChallengesLeft) < kFullChallenges && due != 0 && due <= now; due += kRestoreSeconds) {
            role.add(kAttrArenaChallengesLeft, 1);
        }
        // While the role is full its time is moved on at each look, so the wait for a new
        // challenge does not run in advance. onStart looks just before it spends, which makes a
        // full role wait the whole 1800 seconds from then.
        if (due == 0 || role.get(kAttrArenaChallengesLeft) >= kFullChallenges) {
            due = now + kRestoreSeconds;
        }
    }

    static void sendChallenges(Role& role) {
        const auto& standing = role.state<Standing>();
        role.send(MSG_QUERY_ARENA_LEFT_CHALLENGE_TIME_R{.challengesLeft = role.get(kAttrArenaChallengesLeft),
                                                        .challengesBought = standing.bought,
                                                        .restoreTime = standing.restoreTime});
    }

    void onChallengesAsked(Role& role, const MSG_QUERY_ARENA_LEFT_CHALLENGE_TIME&) {
        // The client asks again when the attribute changes. That second question finds nothing
        // more due, changes nothing, and so ends the exchange.
        restore(role);
        sendChallenges(role);
    }

    void onBuy(Role& role, const MSG_ADD_ARENA_CHALLENGE_TIME&) {
        if (!role.spend(kAttrDiamonds, kChallengesPrice)) {
            return role.send(MSG_ADD_ARENA_CHALLENGE_TIME_R{.result = kCannotPay});
        }
        role.send(
            MSG_ADD_ARENA_CHALLENGE_TIME_R{.result = kResultOk, .challengesBought = ++role.change<Standing>().bought});
        // Added to what is left, not filled up to five: 2 left become 7, and restore() then gives
        // none until fewer than five are left. The purchase is counted before this, so a question
        // that the change brings is answered with the new count.
        role.add(kAttrArenaChallengesLeft, kFullChallenges);
    }

    void onChallengeList(Role& role, const MSG_GET_ARENA_CHALLENGE_LIST&) {
        MSG_GET_ARENA_CHALLENGE_LIST_R reply;
        for (const Role* other : m_ladder) {
            // How many places the other stands above the role; 0 is the role itself, which is
            // listed too. A role at place 20 gets places 1 to 3 and 15 to 20, and one at place 2
            // only the first three.
            const int lead = placeOf(role) - placeOf(*other);
            if (placeOf(*other) <= kTopPlaces || (lead >= 0 && lead <= kPlacesAbove)) {
                reply.add(entryOf(*other));
            }
        }
        role.send(reply);
    }

    void onRankList(Role& role, const MSG_GET_ARENA_RANK&) {
        MSG_GET_ARENA_RANK_R reply;
        for (std::size_t i = 0; i < std::min<std::size_t>(m_ladder.size(), reply.capacity()); ++i) {
            reply.add(entryOf(*m_ladder[i]));
        }
        role.send(reply);
    }

    int checkStart(const Role& role, const Role* defender) const {
        const MapInstance* instance = Maps::instanceOf(role);
        // Also turns away an id that belongs to no role, since the ladder holds no null.
        if (std::ranges::count(m_ladder, defender) == 0) {
            return kUnknownOpponent;
        }
        if (defender == &role) {
            return kSelf;
        }
        // A role already away from town is busy. A missing arena area is refused here as well, and
        // onStart relies on that when it dereferences findArea().
        if (!instance || !instance->isTown() || !findArea()) {
            return kBusy;
        }
        return role.get(kAttrArenaChallengesLeft) > 0 ? int{kResultOk} : int{kNoChallenges};
    }

    void onStart(Role& role, const MSG_START_ARENA_CHALLENGE& request) {
        // Before the check, so that a challenge that has come due in the meantime counts.
        restore(role);
        Role* defender = server().accounts().findRole(RoleId{request.opponentId});
        if (const int result = checkStart(role, defender); result != kResultOk) {
            return role.send(MSG_START_ARENA_CHALLENGE_R{.result = result});
        }
        role.spend(kAttrArenaChallengesLeft, 1);
        const DummyInfo dummy = server().feature<Referee>().dummyOf(*defender);
        role.send(MSG_START_ARENA_CHALLENGE_R{.result = kResultOk,
                                              .opponent = {entryOf(*defender), dummy.attributes, dummy.skills,
                                                           dummy.weapon, dummy.fashionId, dummy.buffTriggers}});
        server().feature<Stages>().begin({&role}, *findArea());
        // Looks up the role's map anew, so it has to follow begin(), which takes the role out of
        // town. Set earlier, the defender would be noted on the town's map.
        Maps::instanceOf(role)->state<Bout>().defender = defender;
    }

    void onReady(Role& role, const MSG_ARENA_CHALLENGE_READY&) {
        if (const MapInstance* instance = Maps::instanceOf(role)) {
            // Only onStop reads this: giving up counts as a loss once the client has said that it
            // is ready, and is ignored before.
            instance->state<Bout>().begun = true;
        }
    }

    void onStop(Role& role, const MSG_STOP_ARENA_CHALLENGE&) {
        if (MapInstance* instance = Maps::instanceOf(role); instance && instance->state<Bout>().begun) {
            decide(*instance, false);
        }
    }

    void onExit(Role& role, const MSG_EXIT_ARENA&) {
        if (const MapInstance* instance = Maps::instanceOf(role);
            instance && instance->screen().type == ScreenType::Arena) {
            server().feature<Maps>().sendToTown(role);
            Hero::restoreHealthAndMana(role);
        }
    }

    void decide(MapInstance& instance, bool won) {
        // Taking the defender out lets a fight be decided once only: a death or a stop that comes
        // after it finds null and gives no second reward.
        Role* defender = std::exchange(instance.state<Bout>().defender, nullptr);
        if (!defender || instance.roles().empty()) {
            return;
        }
        server().feature<Stages>().finish(instance);
        // The challenger, the one role that onStart passes to begin().
        Role& role = *instance.roles().front();
        const int points = won ? kWinPoints : kLossPoints;
        const int medals = won ? kWinMedals : 1;
        // Medals that the bag does not take are reported with item id 0; the points are given
        // either way.
        const bool given = server().feature<Bag>().give(role, PropStack{kPropsSundry, kMedalSundry, medals});
        role.send(MSG_ARENA_CHALLENGE_RESULT{
            .won = won, .rewardAmount = points, .rewardItemId = given ? kMedalSundry : 0, .rewardItemCount = medals});
        gainPoints(role, points);
        // Places as they are now, not at the start of the fight, since either role may have moved
        // meanwhile. record() reads them as well, so it has to run before the swap.
        const int from = placeOf(role);
        const int to = placeOf(*defender);
        record(role, *defender, won);
        // A win over a defender who stands lower moves nobody; otherwise place 12 beating place 8
        // makes them 8 and 12.
        if (won && to < from) {
            const auto winner = std::ranges::find(m_ladder, &role);
            const auto loser = std::ranges::find(m_ladder, defender);
            const auto winnerAt = static_cast<std::size_t>(winner - m_ladder.begin());
            const auto loserAt = static_cast<std::size_t>(loser - m_ladder.begin());
            std::swap(m_ladderIds[winnerAt], m_ladderIds[loserAt]);
            std::iter_swap(winner, loser);
            // The two can lie in different pieces: indexes 1030 and 1020 are in pieces 1 and 0.
            worldPieceChanged(winnerAt / kLadderPiece);
            worldPieceChanged(loserAt / kLadderPiece);
            role.set(kAttrArenaPlace, to);
            defender->set(kAttrArenaPlace, from);
        }
    }

    void gainPoints(Role& role, int points) {
        role.add(kAttrArenaPoints, points);
        const auto* level =
            server().tables().findRow<CDatasetArena_levelData>(static_cast<int>(role.get(kAttrArenaLevel)));
        // Points are never used up, so a level's row is compared with the role's whole sum. A call
        // raises the level by one at most, and a level without a row after it is the last.
        if (level && role.get(kAttrArenaPoints) >= level->points &&
            server().tables().findRow<CDatasetArena_levelData>(level->id + 1)) {
            role.add(kAttrArenaLevel, 1);
        }
    }

    // With the places that the two had before the fight.
    void record(Role& challenger, Role& defender, bool won) {
        const ArenaRecord fight{.saved = {.challengerId = challenger.id(),
                                          .challengerPlace = placeOf(challenger),
                                          .defenderId = defender.id(),
                                          .defenderPlace = placeOf(defender),
                                          .challengerWon = won,
                                          .recordId = server().newId(),
                                          .challengerFightPower = challenger.fightPower(),
                                          .defenderFightPower = defender.fightPower()},
                                .challengerName = challenger.summary().name,
                                .defenderName = defender.summary().name};
        // Both get the same record, with one id. The list is cut at its old end to what one
        // MSG_ARENA_RECORD holds, since onEnterGame sends it in a single message.
        for (Role* party : {&challenger, &defender}) {
            auto& records = party->change<Standing>().records;
            records.insert(records.begin(), fight);
            records.resize(std::min<std::size_t>(records.size(), MSG_ARENA_RECORD{}.capacity()));
            party->send(MSG_NEW_ARENA_RECORD{.record = fight});
        }
    }

    void onRewardAsked(Role& role, const MSG_QUERY_ARENA_REWARD&) {
        if (!server().clock().turnDay(role.change<Standing>().rewardDay)) {
            return;
        }
        // Goes by the place held at the moment of asking. Gold is paid at once, while medals add
        // up in the attribute until onCollect.
        for (const auto& row : server().tables().allRows<CDatasetArena_place_rewardData>()) {
            if (row.places.contains(placeOf(role))) {
                role.add(kAttrArenaPlaceReward, row.firstReward);
                role.add(kAttrGold, row.secondReward);
            }
        }
    }

    void onCollect(Role& role, const MSG_ARENA_RECEIVE_REWARD&) {
        const auto medals = static_cast<int>(role.get(kAttrArenaPlaceReward));
        // The attribute is cleared only once the bag has taken the medals, so that a failed
        // attempt leaves them to be collected later.
        if (medals > 0 && server().feature<Bag>().give(role, PropStack{kPropsSundry, kMedalSundry, medals})) {
            role.set(kAttrArenaPlaceReward, 0);
        }
    }

    std::vector<Role*> m_ladder;     // best first
    std::vector<RoleId> m_ladderIds; // the same
    // Roles made since the ladder last took its newcomers; or, while it may lack any role, a search of all of them.
    std::vector<Role*> m_newcomers;
    bool m_seekAll = true;
    std::vector<engine::Subscription> m_subscriptions;
};

const FeatureRegistration<Arena> registration(Phase::Progress);

} // namespace
} // namespace devserver
