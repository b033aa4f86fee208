/*
 * Stateless helpers that turn a task's reward into amounts in a fixed order and props ready to
 * show; the hero's career is read anew at each call.
 */
#include "game/task/TaskRewards.h"

#include "data/TaskRules.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicProp/PropUtil.h"

#include <fmt/format.h>

std::array<int, 3> rewardAmounts(const CDatasetTask_rewardData& reward) {
    return {reward.experience, reward.gold, reward.diamonds};
}

PropStack rewardForHero(const PropStack& prop) {
    return task_rules::forCareer(prop, LogicHeroData::getSingleton()->getCareer());
}

std::string colouredPropName(const PropStack& prop) {
    const std::string name = PropUtil::getPropName(prop.kind, prop.typeId);
    // Without this check a nameless prop would show as a bare pair of brackets.
    if (name.empty()) {
        return "";
    }
    return fmt::format("{}[{}]", PropUtil::getColorStr(PropUtil::getPropColor(prop.kind, prop.typeId)), name);
}
