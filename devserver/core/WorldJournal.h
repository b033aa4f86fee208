// The world's journal: copied into the file on a thread and a connection of its own, so that no step waits for the
// disk, and kept within its limit. A journal that is copied while the server writes may never be copied whole, and
// then never begins again: past half its limit it is copied after every write, so that little is left of it when,
// once the next transaction might take it past its limit, the writes wait a moment for the rest; the next write begins
// it again.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

namespace devserver {

class WorldJournal {
public:
    // In bytes: the journal may grow to this before the writes wait for it to be copied, and begin it again.
    static constexpr std::uintmax_t kLimit = 16 << 20;
    // The most that one transaction of a change too large for the journal adds to it (see WorldWrite).
    static constexpr std::size_t kCutJournal = kLimit / 4;

    // Copies now and then, and when a write asks for it, until stopped.
    void start(const std::filesystem::path& file);
    void stop() { m_checkpoints = {}; }

    // Whether a write that would begin now waits for a copy to end, which it asked for; a change that is cut waits
    // for it however long it takes.
    bool holdsWrites(bool cutting);
    // After each commit: asks for a copy once the journal is past half its limit.
    void wrote(const std::filesystem::path& file);

private:
    using Clock = std::chrono::steady_clock;

    // Until when the writes wait for the journal to be copied whole, and when they may wait again after a copy that
    // another reader kept from being whole.
    std::optional<Clock::time_point> m_wait;
    Clock::time_point m_nextWait;
    std::mutex m_mutex;
    std::condition_variable_any m_wake;
    bool m_copy = false; // by m_mutex
    enum class Copy { None, Awaited, Whole, Blocked };
    std::atomic<Copy> m_copied = Copy::None;

    // Last, so that it stops before the rest goes.
    std::jthread m_checkpoints;
};

} // namespace devserver
