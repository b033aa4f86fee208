// The skills that a role has learnt, and which of them are on its four buttons.
#pragma once

#include "devserver/core/Feature.h"
#include "engine/core/Signal.h"
#include "net/records/SkillRecords.h"

#include <vector>

struct CDatasetSkillData;
struct MSG_EQUIP_SKILL;
struct MSG_LEARN_SKILL;

namespace devserver {

class Skills : public Feature {
public:
    static constexpr int kResultRefused = 1;

    explicit Skills(Server& server);

    // 0 for a group that is not learnt.
    static int levelOf(const Role& role, int group);
    static std::vector<SkillInfoSSB> equipped(const Role& role);

    // For a role that is not playing. Free of charge, and in place of whatever had the slot.
    static void teach(Role& role, const SkillInfoSSB& skill);
    // Likewise: every skill that its level allows, short of the last two levels, with the first four on its buttons.
    void teachAll(Role& role);

    // A player has learnt or raised a skill, or put one on a button.
    engine::Signal<Role&, const SkillInfoSSB&> skillLearnt;
    engine::Signal<Role&, const SkillInfoSSB&> skillEquipped;

    void onRoleCreated(Role& role) override;
    void keep(Role& role, Archive& archive) override;
    void onVeteranCreated(Role& role) override;
    void onEnterGame(Role& role) override;

private:
    void onLearn(Role& role, const MSG_LEARN_SKILL& request);
    void onEquip(Role& role, const MSG_EQUIP_SKILL& request);
    const CDatasetSkillData* findLearnable(const Role& role, int group, int level) const;
};

} // namespace devserver
