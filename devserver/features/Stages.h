// The stages: who may enter, the waves of each screen, potions and revival, the result with its rewards, and sweeps.
// A screen's monsters are its rows of cfg_refresh_list.csv; those whose ids differ only in the last digit are a wave.
// A stage is won when a screen without an exit has been cleared.
#pragma once

#include "devserver/core/Feature.h"
#include "devserver/core/ServerClock.h"
#include "engine/core/Signal.h"
#include "net/messages/AreaMessages.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct CDatasetAreaData;
struct CDatasetDrop_rateData;
struct CDatasetTransmitData;

namespace devserver {

class MapInstance;

class Stages : public Feature {
public:
    enum Result {
        kResultRefused = 12001,
        kResultNoEntry = 12003,
    };
    static constexpr int kBestGrade = 9;
    static constexpr int kFreeSweepsPerDay = 2;

    // Who goes along with a role, itself included; nobody when it may not lead.
    using PartyRule = std::function<std::vector<Role*>(Role&)>;
    // Whether the others of its party follow the role's choice.
    using LeaderRule = std::function<bool(const Role&)>;
    // kResultOk, or why that role may not enter.
    using EntryRule = std::function<int(const Role&, const CDatasetAreaData&)>;

    explicit Stages(Server& server);

    static bool hasPassed(const Role& role, int areaId);
    // 0 for an area that is not passed.
    static int bestGrade(const Role& role, int areaId);
    // Only records it: a playing client learns of it at its next login.
    static void markPassed(Role& role, int areaId, int grade = kBestGrade);

    // Checks and charges the role's party, and sends it in.
    int enter(Role& role, int areaId);
    // Without checks or charges.
    void begin(const std::vector<Role*>& party, const CDatasetAreaData& area);
    // The area being played there, or null.
    static const CDatasetAreaData* areaOf(const MapInstance& instance);
    // Both do nothing once the stage has a result.
    void win(MapInstance& instance);
    void fail(MapInstance& instance, AreaFailure why);
    // How long the role's party has played the stage that it is in, leaving out the time that its fight was paused.
    // None outside a stage.
    std::optional<ServerClock::Duration> playTime(const Role& role) const;
    // Whether the foes there are the last of a stage: no wave is to come, and the screen has no way on.
    bool isLastWave(const MapInstance& instance) const;
    // Ends the fight for a feature that announces a result of its own. False when it had ended already.
    bool finish(MapInstance& instance);

    // Gives what a row of drop_rate.csv holds.
    void giveDrop(Role& role, const CDatasetDrop_rateData& drop);

    void setPartyRule(PartyRule rule) { m_partyRule = std::move(rule); }
    void setLeaderRule(LeaderRule rule) { m_leaderRule = std::move(rule); }
    // For what only another feature knows, such as who belongs to a guild.
    void addEntryRule(EntryRule rule) { m_entryRules.push_back(std::move(rule)); }

    // For each role of the party. A sweep counts as a pass.
    engine::Signal<Role&, const CDatasetAreaData&> entered;
    engine::Signal<Role&, const CDatasetAreaData&, int /*grade*/> passed;
    engine::Signal<Role&, const CDatasetAreaData&> failed;

    void onVeteranCreated(Role& role) override;
    void keep(Role& role, Archive& archive) override;
    void onEnterGame(Role& role) override;
    void onAttributeChanged(Role& role, const AttributeChange& change) override;
    void onReconnected(Role& role) override;
    void onTick(double seconds) override;

private:
    void onArrived(Role& role);
    struct Run;
    struct Screen;

    void onReady(Role& role, const MSG_AREA_CHALLENGE_READY&);
    void onEnterAgain(Role& role, const MSG_ENTER_AREA_AFTER_SUCCESS& request);
    void onLeave(Role& role, const MSG_REQUEST_LEAVE_AREA&);
    void onTimeUp(Role& role, const MSG_TIME_TO_REFRESH_AREA&);
    void onRevive(Role& role, const MSG_REQUEST_REVIVIFICATION_IN_AREA&);
    void onPotion(Role& role, const MSG_TAKE_DRUG_IN_AREA&);
    void onEntriesAsked(Role& role, const MSG_REMAIN_ENTER_COUNT& request);
    void onFreeSweepsAsked(Role& role, const MSG_QUERY_AREA_FREE_SWEEP_TIME&);
    void onSweep(Role& role, const MSG_SWEEP_AREA& request);
    void onFlopCard(Role& role, const MSG_FLOP_CARD& request);
    void onHeroDied(MapInstance& instance);

    // The unfinished stage that the role is in, or null.
    static Run* runOf(const Role& role);
    ServerClock::Duration playTime(const Run& run) const;
    int checkEntry(const Role& role, const CDatasetAreaData& area, int times);
    void chargeEntry(Role& role, const CDatasetAreaData& area, int times);
    int takeExit(Role& role, const CDatasetTransmitData& exit);
    void openScreen(const std::vector<Role*>& party, int screenId, std::shared_ptr<Run> run);
    void advance(MapInstance& instance);
    bool spawnNextWave(MapInstance& instance);
    void reward(Role& role, const CDatasetAreaData& area, int grade);
    void rewardCity(Role& role, int cityId);
    void offerCards(Role& role, const CDatasetAreaData& area);
    bool paySweep(Role& role, const CDatasetAreaData& area, int times);
    const CDatasetDrop_rateData* rollDrop(const CDatasetAreaData& area);
    int potionPrice(int paidBefore);

    PartyRule m_partyRule;
    LeaderRule m_leaderRule;
    std::vector<EntryRule> m_entryRules;
    std::vector<engine::Subscription> m_subscriptions;
    bool m_timeUpsClaimed = false; // some run waits for the server's clock to reach its limit
};

} // namespace devserver
