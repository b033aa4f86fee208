// An AI's own cool-downs, one for each skill position. Times are seconds.
#pragma once

#include <array>

class SKillCDList {
public:
    static constexpr unsigned kFirstPosition = 1;
    static constexpr unsigned kLastPosition = 5;

    void doUpdate(float dt);

    // Any other position is for ever cooling down, and the setters ignore it.
    bool isInCD(unsigned position) const;
    // Starts the cool-down.
    void resetCDTime(unsigned position) { saveCDTime(position, 0); }
    // Leaves the position ready.
    void setCDTime(unsigned position, float total) { setCDTime(position, total, total); }
    void setCDTime(unsigned position, float total, float elapsed);
    void saveCDTime(unsigned position, float elapsed);

private:
    struct SkillCD {
        float total = 2;
        float elapsed = 3;

        bool isRunning() const { return elapsed < total; }
    };

    static bool exists(unsigned position) { return kFirstPosition <= position && position <= kLastPosition; }

    std::array<SkillCD, kLastPosition> m_cooldowns;
};
