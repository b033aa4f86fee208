/*
 * Turns frame time and the state of the link into four decisions and sends nothing itself. Each
 * timer counts down in seconds; the pulse also waits until the previous one has been answered.
 */
#include "app/NetPulse.h"

#include "util/TimeUtil.h"

#include <algorithm>

namespace {

constexpr float kAnswerSeconds = 10;
constexpr float kWarningRepeatSeconds = 6;
constexpr float kTimeSyncSeconds = 30;
constexpr float kStopped = -1;

bool runsOut(float& timer, float dt, float restart) {
    timer -= dt;
    if (timer > 0) {
        return false;
    }
    timer = restart;
    return true;
}

} // namespace

NetPulse::Due NetPulse::update(float dt, const Link& link) {
    Due due;
    if (!link.loggedIn) {
        // The next connection owes no answer to this one's pulse.
        m_pulseTimer = kPulseSeconds;
        m_pulseSent = 0;
        return due;
    }
    if (link.hasRole) {
        ping(dt, link.lastPulseReply, due);
    }
    due.timeSync = runsOut(m_timeSyncTimer, dt, kTimeSyncSeconds);
    // Once fired, the timer rests at -1 and the >= 0 test keeps it still until resetSpTime.
    // Without a hero entity it does not count down.
    due.staminaSync = link.hasHeroEntity && m_staminaTimer >= 0 && runsOut(m_staminaTimer, dt, kStopped);
    return due;
}

void NetPulse::ping(float dt, std::uint64_t lastReply, Due& due) {
    m_pulseTimer -= dt;
    // The first warning comes 10 seconds after the pulse, further ones every 6.
    if (lastReply < m_pulseSent) {
        due.silenceWarning = runsOut(m_answerTimer, dt, kWarningRepeatSeconds);
    } else if (m_pulseTimer <= 0) {
        due.pulse = true;
        m_pulseTimer = kPulseSeconds;
        m_answerTimer = kAnswerSeconds;
        // A late reply from this very millisecond must not pass for the answer to the new pulse.
        m_pulseSent = std::max(TimeUtil::getSystemMilliSecond(), lastReply + 1);
    }
}

void NetPulse::resetSpTime(std::int64_t lastGain) {
    // A gain 100 seconds ago leaves 200 seconds to wait.
    m_staminaTimer = static_cast<float>(lastGain - TimeUtil::getServerSeconds()) + kStaminaSeconds;
}
