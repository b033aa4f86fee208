/*
 * Supplies the table that CitySlots reads to draw its badges. Each row pairs a module with a
 * counting function and with the events after which to count again. The counters ask the logic
 * singletons afresh on every call and keep nothing, so a badge is only as current as its last
 * event or full pass.
 */
#include "game/city/CornerMarks.h"

#include "landbattle/skill/CSkill.h"
#include "logic/logicAthletics/LogicAthletics.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicMail/MailLogic.h"
#include "logic/logicSkillMgr/LogicSkillPlayer.h"
#include "logic/logicTask/LogicTask.h"
#include "logic/logicTower/LogicTower.h"

namespace {

// A career's groups, after its three of the combo. A skill's id is its group's times ten, plus its level.
constexpr int kGroupsPerCareer = 100;
constexpr int kFirstGroup = 4;
constexpr int kLastGroup = 14;
constexpr int kIdsPerGroup = 10;

int countImprovableSkills() {
    const LogicSkillPlayer& skills = *LogicSkillPlayer::getSingleton();
    const int base = LogicHeroData::getSingleton()->getCareer() * kGroupsPerCareer;
    int count = 0;
    // Career 2 covers the groups 204 to 214, both included, and the first level of group 204 has
    // the id 2041.
    for (int group = base + kFirstGroup; group <= base + kLastGroup; ++group) {
        const CSkill* learnt = skills.getSkillBygroup(group);
        // A group counts once, whether its first level can be learnt or its learnt skill raised.
        // `learnt` is null for a group not learnt yet, so it is tested before its id is read.
        if (skills.checkLearnSkill(group * kIdsPerGroup + 1) == LogicSkillPlayer::kAllowed ||
            (learnt && skills.checkUplevelSkill(learnt->getId()) == LogicSkillPlayer::kAllowed)) {
            ++count;
        }
    }
    return count;
}

int countFinishedTasks() {
    return LogicTask::getSingleton()->countDone(kQueryDaily) + LogicTask::getSingleton()->countDone(kQueryReward);
}

} // namespace

int countLivenessRewards() {
    return LogicTask::getSingleton()->getCompleteLivenessTask();
}

int countUnreadMails() {
    return MailLogic::getSingleton()->getInboxMailCount(true) + MailLogic::getSingleton()->getSysInboxMailCount(true);
}

std::vector<CornerMark> cornerMarks() {
    using Skills = LogicSkillPlayer;
    // The counters are plain function pointers, so a lambda here must not capture anything. The
    // failed answers of the skill server side are listed with the successes, so either outcome
    // brings a new count.
    return {
        {MODULE_LIVENESS, countLivenessRewards, true, LogicTask::getSingleton(), {LogicTask::kLivenessChanged}},
        {MODULE_TASK, countFinishedTasks, true, LogicTask::getSingleton(), {LogicTask::kTaskChanged}},
        {MODULE_SKILL,
         countImprovableSkills,
         false,
         Skills::getSingleton(),
         {Skills::kLearnt, Skills::kLearnFailed, Skills::kRaised, Skills::kRaiseFailed}},
        {MODULE_FRIENDS,
         countUnreadMails,
         true,
         MailLogic::getSingleton(),
         {MailLogic::kMailArrived, MailLogic::kRead, MailLogic::kDeleted}},
        {MODULE_ATHLETICS,
         [] { return LogicAthletics::getSingleton()->beatenAsDefender ? 1 : 0; },
         false,
         LogicAthletics::getSingleton(),
         {LogicAthletics::kNewRecord}},
        {MODULE_TOWER,
         [] { return LogicTower::getSingleton()->getFloorAwardCount(); },
         true,
         LogicTower::getSingleton(),
         {LogicTower::kFloorAwardAnswered}},
    };
}
