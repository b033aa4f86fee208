// A trap that the server has placed. It casts its skills on a timer or when the hero steps on it, and takes a share of
// its victim's health and mana.
#pragma once

#include "landbattle/entity/LandEntity.h"
#include "logic/Event.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class LandEntityAttr;
struct CDatasetScene_trapData;
struct EventHeroPos;

class LandTrap : public LandEntity {
public:
    // `refreshId` is a row of cfg_refresh_list.csv. Null without that row or the trap's own.
    static engine::RefPtr<LandTrap> create(std::uint64_t id, int refreshId);
    explicit LandTrap(const CDatasetScene_trapData& row);

    // Whether the hero's whole side suffers with him.
    bool isTargetTeam() const;
    // In the world.
    engine::Rect getTrapRect() const;
    // Announces the victim's losses; the server applies them.
    void countAttack(LandEntityAttr* victim);
    void onCastSkillEnd();

    int getActionAnimId(EAction action) const override;
    bool checkAttack(LandEntity* target, CSkill* skill) const override;
    void doUpdate(float dt) override;
    void onEnter() override;
    void onExit() override;
    void draw(engine::Renderer& renderer, const engine::Transform& toWorld) override;

private:
    bool isPeriodic() const;
    engine::Rect rectAround(engine::Point center) const;
    void onCastSkill();
    void OnHeroPosEvent(const EventHeroPos& moved);

    const CDatasetScene_trapData& m_row;
    std::vector<int> m_skills;
    std::size_t m_skillIndex = 0;
    float m_elapsed = 0; // Since the last periodic cast.
    bool m_touched = false;
    Subscriptions m_subscriptions;
};
