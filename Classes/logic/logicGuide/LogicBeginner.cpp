/*
 * Switches the beginner's hints on and off. Finishing one task and gaining the first equipment
 * chip each set a hint here; the other flags are public and have no setter in this class. A hint
 * that ends through endHint() also fires its event.
 */
#include "logic/logicGuide/LogicBeginner.h"

#include "logic/logicGuide/UserGuideXml.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicProp/LogicProp.h"
#include "logic/logicTask/CTask.h"
#include "logic/logicTask/LogicTask.h"

#include <utility>

void LogicBeginner::init() {
    subscribe(LogicTask::getSingleton(), LogicTask::kFinished, {&LogicBeginner::onFinishTask, this});
    subscribe(LogicProp::getSingleton(), LogicProp::kEquipChipGained, {&LogicBeginner::onGainEquipChip, this});
}

void LogicBeginner::reset() {
    skillThreeHint = backpackUnlockHint = skillUnlockHint = giftMailHint = equipChipHint = false;
}

bool LogicBeginner::endIntensifyHint() {
    return endHint(backpackUnlockHint, kIntensifyHintEnded);
}

bool LogicBeginner::endGiftMailHint() {
    return endHint(giftMailHint, kGiftMailHintEnded);
}

bool LogicBeginner::endEquipChipHint() {
    return endHint(equipChipHint, kChipHintEnded);
}

bool LogicBeginner::endHint(bool& hint, Event ended) {
    // The flag is cleared before the event goes out, so a listener that calls back finds the hint
    // off, and the event fires once per hint.
    if (!std::exchange(hint, false)) {
        return false;
    }
    fireEvent(ended);
    return true;
}

void LogicBeginner::onFinishTask(const EventTask& event) {
    if (event.task->getTaskId() == kSkillThreeTask) {
        skillThreeHint = true;
    }
}

void LogicBeginner::onGainEquipChip() {
    const std::uint64_t roleId = LogicHeroData::getSingleton()->roleId;
    UserGuideXml* marks = UserGuideXml::getInstance();
    if (marks->isEquipChipGuide(roleId, false)) {
        return;
    }
    // The mark is stored before the hint shows. reset() clears the hint but not the mark.
    marks->markEquipChipGuide(roleId, true);
    marks->flush();
    equipChipHint = true;
    fireEvent(kFirstEquipChip);
}
