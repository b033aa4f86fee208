// One row of the skill table with its lists parsed: what a cast costs, shows and does, and when. Get it from
// SkillCache. All times are seconds of the cast's own clock.
#pragma once

#include "battle/rule/DamageRule.h"
#include "engine/core/RefPtr.h"

#include <cstdint>
#include <vector>

class AnimAction;
class LandAnim;
class LandEffect;
class LandEffectFly;
class LandEntity;

class CSkill {
public:
    struct Window {
        float start = 0;
        float end = 0;

        bool contains(float time) const { return start <= time && time < end; }
        float length() const { return end - start; }
    };

    // The value is a duration or a force.
    struct ValueWindow : Window {
        float value = 0;
    };

    struct ShakeItem {
        int shakeId = 0;
        float time = 0;
    };

    enum class SelfBuff { None = 0, Rigid = 1, Invincible = 2 };

    struct Timeline {
        std::vector<float> launchTimes;
        std::vector<ShakeItem> shakes;
        Window armour;
        Window afterImages;
        std::vector<ValueWindow> stiffs;
        std::vector<ValueWindow> dizzies;
        std::vector<ValueWindow> frameStops;
        std::vector<ValueWindow> horizontalForces;
        std::vector<ValueWindow> verticalForces;
        SelfBuff selfBuff = SelfBuff::None;
        float selfBuffTime = 0;
    };

    // An id is group * kIdsPerGroup + level.
    static constexpr int kIdsPerGroup = 10;

    explicit CSkill(const CDatasetSkillData* row) { setInfo(row); }

    void setInfo(const CDatasetSkillData* row);
    const CDatasetSkillData* getInfo() const { return m_row; }
    const Timeline& getTimeline() const { return m_timeline; }

    int getId() const;
    int getGroup() const;
    int getLevelR() const;
    bool isHasNextSkill() const;
    CSkill* getNextSkill() const;

    engine::RefPtr<AnimAction> getAnimAction(LandEntity* caster) const;
    // Both are null for a skill without one.
    engine::RefPtr<LandAnim> getHitEffect() const;
    engine::RefPtr<LandEffectFly> getFlyEffect(LandEntity* caster) const;
    void getFrontEffect(LandEntity* caster, std::vector<engine::RefPtr<LandEffect>>& effects) const;
    void getBackEffect(LandEntity* caster, std::vector<engine::RefPtr<LandEffect>>& effects) const;
    // Of the projectile with that index.
    float getLaunchHeight(std::size_t index) const;

    // These follow the arena's figures while the hero is there. The first two give 0 for no row.
    static int getSkillWasteMP(const CDatasetSkillData* row);
    static float getSkillCDTime(const CDatasetSkillData* row);
    DamageRule::SkillFigures getFigures() const;

private:
    void updateSkillInfo();

    const CDatasetSkillData* m_row = nullptr;
    Timeline m_timeline;
    std::vector<int> m_frontEffectIds;
    std::vector<int> m_backEffectIds;
    std::vector<int> m_launchHeights;
};
