// Decides when the client sends its pulse, asks for the server's time and asks for its stamina, and when the player
// is warned that the server has gone quiet.
#pragma once

#include <cstdint>

class NetPulse {
public:
    struct Link {
        bool loggedIn = false; // to a game server
        bool hasRole = false;
        bool hasHeroEntity = false;
        std::uint64_t lastPulseReply = 0; // on the clock of TimeUtil::getSystemMilliSecond
    };

    struct Due {
        bool pulse = false;
        bool silenceWarning = false;
        bool timeSync = false;
        bool staminaSync = false;
    };

    Due update(float dt, const Link& link);
    // The stamina is asked for once, five minutes after the last gain, which is in server seconds.
    void resetSpTime(std::int64_t lastGain);

private:
    static constexpr float kPulseSeconds = 30;
    static constexpr float kStaminaSeconds = 300;

    void ping(float dt, std::uint64_t lastReply, Due& due);

    float m_pulseTimer = kPulseSeconds;
    float m_answerTimer = 0;
    float m_timeSyncTimer = 0.5f;
    float m_staminaTimer = kStaminaSeconds; // negative while nothing is to be asked
    std::uint64_t m_pulseSent = 0;
};
