// A number in a bitmap font that counts up or down to each new value within a second.
#pragma once

#include "app/ui/widget/BMFontView.h"

#include <cstdint>

class RollBMFontView : public BMFontView {
public:
    explicit RollBMFontView(GameContext* context);
    RollBMFontView(GameContext* context, const Attributes& attrs);

    // The first number is shown at once; later ones are rolled to.
    void setNumber(std::uint64_t number);
    void rollNumber(std::uint64_t from, std::uint64_t to);
    void startRoll(std::uint64_t target, float seconds);
    // Shows the target at once.
    void stopRoll();

    // The number shown.
    std::uint64_t getNumber() const { return m_current; }
    bool isRolling() const { return m_rolling; }
    void setRollSound(bool on) { m_rollSound = on; }

    void doUpdate(float dt) override;

private:
    void show(std::uint64_t number, bool relayout);
    void rollTo(std::uint64_t target);
    std::uint64_t distanceToTarget() const;

    std::uint64_t m_current = 0;
    std::uint64_t m_target = 0;
    double m_stepPerSecond = 0;
    float m_remainingTime = 0;
    bool m_rolling = false;
    bool m_firstNumberPending = true;
    bool m_rollSound = true;
};
