// The wait of a request that a scene cannot go on without. Without its answer in time the line is given up, as for
// the way into the game: a reconnection would meet the same silence, and the notice leads to a new login.
#pragma once

#include "app/SchedulerManager.h"

class ReplyDeadline {
public:
    // As long as the login's requests wait.
    static constexpr float kSeconds = 10;

    // `awaited` names the answer in the log, and lives as long as the program.
    explicit ReplyDeadline(const char* awaited) : m_awaited(awaited) {}

    // Starts the wait again, from now.
    void start();
    // The answer came, or the request was taken back.
    void end() { m_timer.cancel(); }
    bool isWaiting() const { return m_timer.isRunning(); }

private:
    const char* m_awaited;
    Timer m_timer;
};
