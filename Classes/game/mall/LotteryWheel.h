// The light that runs round the lottery's ring: it speeds up, runs until it is told its goal, and creeps onto it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

class LotteryWheel {
public:
    static constexpr int kCells = 12;
    enum class Move { None, Stepped, Arrived };

    void start();
    void stop() { m_spinPhase = Phase::Still; }
    void setGoal(int cell) { m_goal = cell; }
    Move update(float dt);

    bool isSpinning() const { return m_spinPhase != Phase::Still; }
    // It has run at full speed for so long that the draw's answer may never come.
    bool isOverdue() const;
    int getCell() const { return m_currentCell; }
    // The opacity of the light on a cell: full on the current one, with a trail behind it.
    std::uint8_t getLight(int cell) const;

private:
    enum class Phase { Still, Starting, SpeedingUp, Running, SlowingDown, Creeping };

    Move speedUp();
    Move run(float dt);
    Move slowDown();
    Move creep();
    Move stepIfDue(float intervalChange);

    Phase m_spinPhase = Phase::Still;
    int m_currentCell = 1;
    std::optional<int> m_goal; // the award's cell
    int m_targetCell = 0;      // where the slowing down ends, some cells before the goal
    int m_laps = 0;            // left in this phase
    int m_steps = 0;
    float m_stepTimer = 0;
    float m_stepInterval = 0;
    float m_runningSeconds = 0;
};
