// The beginner's hints: highlights that lead a new player to a feature the first time that it matters, each on until
// the player has been where it points. A window that ends a hint tells the others by the hint's event.
#pragma once

#include "logic/Logic.h"

#include <utility>

struct EventTask;

class LogicBeginner : public Logic<LogicBeginner> {
public:
    enum Event {
        kIntensifyHintEnded = 2001,
        kGiftMailHintEnded = 2002,
        kFirstEquipChip = 2003,
        kChipHintEnded = 2004,
    };

    static constexpr int kSkillThreeTask = 10020;

    void init() override;
    void reset() override;

    // Each of these ends its hint when it is on, and says whether it was.
    bool endIntensifyHint();
    bool endGiftMailHint();
    bool endEquipChipHint();
    bool endSkillThreeHint() { return std::exchange(skillThreeHint, false); }
    bool endSkillUnlockHint() { return std::exchange(skillUnlockHint, false); }

    // The battle HUD points at the third skill once the task that teaches it is handed in.
    bool skillThreeHint = false;
    // Set when the guide unlocks the backpack; the bag then points at intensifying the first worn piece.
    bool backpackUnlockHint = false;
    // Set when the guide unlocks the skills; the skill window then points at the fourth slot.
    bool skillUnlockHint = false;
    // The newcomer's gift mail waits in the system box.
    bool giftMailHint = false;
    // The first equipment chip waits in the bag.
    bool equipChipHint = false;

private:
    bool endHint(bool& hint, Event ended);
    void onFinishTask(const EventTask& event);
    void onGainEquipChip();
};
