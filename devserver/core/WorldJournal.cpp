#include "devserver/core/WorldJournal.h"

#include "devserver/core/FileLock.h"
#include "devserver/core/Sqlite.h"
#include "engine/core/Log.h"

#include <stop_token>
#include <string>
#include <system_error>

namespace devserver {
namespace {

constexpr std::chrono::milliseconds kCheckpointInterval{500};
// The longest that writes wait for it to be copied, on a disk too slow for it.
constexpr std::chrono::seconds kCopyWait{1};

} // namespace

void WorldJournal::start(const std::filesystem::path& file) {
    m_checkpoints = std::jthread([this, file = file.string()](const std::stop_token& stop) {
        std::string reason;
        auto database = sqlite::Database::open(file, reason);
        if (!database)
            return engine::logError("the world's journal cannot be copied into {}: {}", file, reason);
        // Passive: it copies what no one is writing at the moment, and never waits for the server.
        auto checkpoint = database->prepare("PRAGMA wal_checkpoint(PASSIVE)");
        if (!checkpoint)
            return;
        bool failing = false;
        std::unique_lock lock(m_mutex);
        while (true) {
            m_wake.wait_for(lock, stop, kCheckpointInterval, [this] { return m_copy; });
            if (stop.stop_requested())
                return;
            m_copy = false;
            // The writes wait from before this copy begins, so that nothing but another reader keeps it from being
            // whole.
            const bool judged = m_copied == Copy::Awaited;
            lock.unlock();
            // Its row: whether it was blocked, the pages in the journal, and how many of them are copied.
            const bool copied = checkpoint->step();
            const bool whole =
                copied && checkpoint->integer(0) == 0 && checkpoint->integer(1) == checkpoint->integer(2);
            checkpoint->run();
            if (judged)
                m_copied = whole ? Copy::Whole : Copy::Blocked;
            // What it cannot copy stays in the journal; that is told once as it begins and once as it ends.
            if (copied == failing) {
                failing = !copied;
                if (failing)
                    engine::logError("The world's journal cannot be copied into {}: {}. It grows until it can.", file,
                                     database->trouble());
                else
                    engine::logInfo("the world's journal is copied into {} again", file);
            }
            lock.lock();
        }
    });
}

// While the journal is copied so that it can begin again, what changed stays marked, and waits.
bool WorldJournal::holdsWrites(bool cutting) {
    if (!m_wait)
        return false;
    const Clock::time_point now = Clock::now();
    const Copy copy = m_copied;
    // A cut change waits for it however long it takes, as its answers wait for all of it in any case.
    if (copy == Copy::Awaited && (now < *m_wait || cutting))
        return true;
    // Another program that reads the file may keep it from being copied whole; then the journal grows on.
    if (copy != Copy::Whole)
        m_nextWait = now + kCheckpointInterval;
    m_wait.reset();
    m_copied = Copy::None;
    return false;
}

void WorldJournal::wrote(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file.string() + std::string(kJournalSuffix), error);
    if (error || size <= kLimit / 2)
        return;
    const Clock::time_point now = Clock::now();
    // The next write may add as much as a cut change's transaction.
    if (size > kLimit - kCutJournal && now >= m_nextWait) {
        m_wait = now + kCopyWait;
        m_copied = Copy::Awaited;
    }
    {
        const std::lock_guard lock(m_mutex);
        m_copy = true;
    }
    m_wake.notify_one();
}

} // namespace devserver
