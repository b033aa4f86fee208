/*
 * Moves a light round a ring, one cell whenever the countdown fed by update() runs out. start()
 * sets off a chain of phases: the early ones end by laps, the later ones by step interval and
 * cell. Full speed lasts until setGoal() has named a cell, which must happen after start(), since
 * start() clears the goal.
 */
#include "game/mall/LotteryWheel.h"

#include <algorithm>

namespace {

constexpr float kFirstInterval = 0.13f;
// One lap of 12 steps brings the interval from 0.13 down to 0.01 seconds.
constexpr float kSpeedUp = -0.01f;
constexpr float kSlowDown = 0.04f;
constexpr float kSlowInterval = 0.2f;
constexpr float kCreep = 0.3f;
constexpr int kFullSpeedLaps = 3;
constexpr int kCreepCells = 5;
constexpr float kOverdueSeconds = 6;
constexpr float kSlowTrail = 0.3f;
constexpr std::array<std::uint8_t, 3> kLights{255, 127, 77};

int cellsBetween(int from, int to) {
    // The added ring keeps the result from being negative: from 11 to 1 is (1 - 11 + 12) % 12 = 2.
    return (to - from + LotteryWheel::kCells) % LotteryWheel::kCells;
}

} // namespace

void LotteryWheel::start() {
    // Only the cell survives the reset, so the light sets off from where it last stopped.
    const int cell = m_currentCell;
    *this = {};
    m_currentCell = cell;
    m_spinPhase = Phase::Starting;
}

bool LotteryWheel::isOverdue() const {
    return m_runningSeconds >= kOverdueSeconds;
}

std::uint8_t LotteryWheel::getLight(int cell) const {
    const auto behind = static_cast<std::size_t>(cellsBetween(cell, m_currentCell));
    if (behind == 0) {
        return kLights.front();
    }
    if (behind >= kLights.size() || m_spinPhase == Phase::Creeping || m_spinPhase == Phase::Still) {
        return 0;
    }
    // The two cells behind the light get 127 and 77 at speed, but 38 and 23 while slowing down.
    const float share = m_spinPhase == Phase::SlowingDown ? std::min(1 - m_stepInterval, kSlowTrail) : 1;
    return static_cast<std::uint8_t>(kLights[behind] * share);
}

LotteryWheel::Move LotteryWheel::update(float dt) {
    m_stepTimer -= dt;
    switch (m_spinPhase) {
    case Phase::Still: break;
    case Phase::Starting:
        m_laps = 1;
        m_stepInterval = kFirstInterval;
        m_spinPhase = Phase::SpeedingUp;
        break;
    case Phase::SpeedingUp: return speedUp();
    case Phase::Running: return run(dt);
    case Phase::SlowingDown: return slowDown();
    case Phase::Creeping: return creep();
    }
    return Move::None;
}

LotteryWheel::Move LotteryWheel::speedUp() {
    const Move move = stepIfDue(kSpeedUp);
    if (m_laps == 0) {
        m_spinPhase = Phase::Running;
        m_laps = kFullSpeedLaps;
    }
    return move;
}

LotteryWheel::Move LotteryWheel::run(float dt) {
    m_runningSeconds += dt;
    const Move move = stepIfDue(0);
    if (m_laps == 0 && m_goal) {
        // Leaves five cells to go, wrapping round the ring: goal 2 gives (2 + 12 - 5) % 12 = 9.
        m_targetCell = (*m_goal + kCells - kCreepCells) % kCells;
        m_spinPhase = Phase::SlowingDown;
    } else if (m_laps == 0) {
        // No goal yet, so the light runs one more lap before looking again.
        m_laps = 1;
    }
    return move;
}

LotteryWheel::Move LotteryWheel::slowDown() {
    if (m_stepTimer > 0 || m_stepInterval < kSlowInterval) {
        return stepIfDue(kSlowDown);
    }
    m_stepInterval = kSlowInterval;
    // The step below already leaves the target cell, so creep() has the last four cells to cover.
    if (m_currentCell == m_targetCell) {
        m_spinPhase = Phase::Creeping;
    }
    return stepIfDue(0);
}

LotteryWheel::Move LotteryWheel::creep() {
    if (m_currentCell != m_goal) {
        return stepIfDue(kCreep);
    }
    // Arrival is reported on the update after the step onto the goal, not with that step.
    stop();
    return Move::Arrived;
}

LotteryWheel::Move LotteryWheel::stepIfDue(float intervalChange) {
    if (m_stepTimer > 0) {
        return Move::None;
    }
    m_stepInterval += intervalChange;
    m_stepTimer = m_stepInterval;
    m_currentCell = (m_currentCell + 1) % kCells;
    if (++m_steps % kCells == 0) {
        --m_laps;
    }
    return Move::Stepped;
}
