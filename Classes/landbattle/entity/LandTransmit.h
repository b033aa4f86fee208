// A portal, which takes the hero elsewhere when he walks into it. A team portal first waits for his teammates.
#pragma once

#include "battle/BattleEntity.h"
#include "logic/Event.h"
#include "util/MathUtil.h"

#include <optional>
#include <vector>

class LandPlayer;
struct CDatasetTransmitData;
struct EventHeroPos;

// The side of the screen beyond which a battle's portal lies, or lay before it came into view.
struct EventGuide : EventArgs {
    explicit EventGuide(MathUtil::PosType posType) : posType(posType) {}

    MathUtil::PosType posType;
};

class LandArrow;

class LandTransmit : public BattleEntity {
public:
    // Null without the row.
    static engine::RefPtr<LandTransmit> create(int portalId);
    explicit LandTransmit(const CDatasetTransmitData& row);
    // Where the row's portal stands in a fight on the current screen.
    static engine::Point placeInFight(const CDatasetTransmitData& row);

    int getPortalId() const;
    // Whether the point is in the portal, or with `leaving` in the wider area that the hero must leave to use it again.
    bool checkPos(engine::Point point, bool leaving) const;
    bool isOnMe(const engine::Touch& touch) const;
    // A translucent copy to be shown in front of the figures, so that they seem to stand inside.
    BattleEntity* getMirrorTransmit();

    void doUpdate(float dt) override;
    void onEnter() override;
    void onExit() override;

private:
    void addGuideArrow();
    void OnHeroPosEvent(const EventHeroPos& moved);
    void OnAutoRunEvent(const EventArgs& event);
    void updateHeroPos(engine::Point heroPos);
    void trigger();
    void updateGuide();
    void sendMsg() const;

    // Those who are online and on this screen.
    static std::vector<LandPlayer*> teammatesHere();
    bool isTeamPortal() const;
    bool waitsHere(const LandPlayer* player) const;
    bool checkTeamTransmit() const;
    void checkTeamMember();
    void beginTeamTransmit();
    bool doTransmitNow() const;
    void doTeamTransmit() const;
    static void showTeamTips();
    static void hideTeamTips();

    const CDatasetTransmitData& m_row;
    bool m_inBattle;
    // In town not at first, so that a hero who arrives on it stays. A fight's exit comes as the screen is cleared,
    // where the heroes may be fighting, and none of them came through it: it is armed from the start.
    bool m_armed;
    bool m_fired = false; // During the present auto-run.
    MathUtil::PosType m_guidePos = MathUtil::kOnScreen;
    std::optional<float> m_unlockTimer; // Seconds for which the hero still waits for his team.
    engine::RefPtr<BattleEntity> m_mirror;
    LandArrow* m_guideArrow = nullptr; // a child, on the team's portal while the guide runs
    Subscriptions m_subscriptions;
};
