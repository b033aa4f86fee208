#include "devserver/core/Store.h"

#include "devserver/core/Server.h"
#include "devserver/core/StoreDoor.h"
#include "devserver/core/WorldLoad.h"
#include "engine/core/Log.h"

#include <fmt/core.h>

#include <chrono>
#include <thread>
#include <utility>

namespace devserver {
namespace {

using Clock = std::chrono::steady_clock;

// How long the server waits for the file to take its last write as it ends, and how often it tries meanwhile.
constexpr std::chrono::milliseconds kLastWriteWait{10'000};
constexpr std::chrono::milliseconds kLastWriteRetry{100};
// The longest that a step spends listing what changed, of its own time; what is left waits for the next step, in the
// same transaction. On a busy machine, the wall clock ends it too. No step waits for a commit: the steps that follow
// hear of it.
constexpr std::chrono::microseconds kWriteSlice{1'000};
constexpr std::chrono::microseconds kWriteWall{1'500};

std::int64_t secondsOf(ServerClock::Duration time) {
    return std::chrono::duration_cast<std::chrono::seconds>(time).count();
}

} // namespace

Store::Store(std::filesystem::path file, const ServerOptions& options)
    : m_trouble(options.onWorldNotice, options.otherWorld), m_world(std::move(file), m_trouble) {}

Store::~Store() = default;

std::unique_ptr<Store> Store::open(const std::filesystem::path& file, const ServerOptions& options) {
    std::unique_ptr<Store> store(new Store(file, options));
    return store->m_world.open() && store->prepare() ? std::move(store) : nullptr;
}

bool Store::prepare() {
    if (!m_world.prepare())
        return false;
    m_writer = WorldWrite::prepare(*m_world.database(), m_trouble, m_journal, file());
    return m_writer != nullptr;
}

bool Store::attach(Server& server) {
    m_parts.emplace(server);
    if (m_world.holdsWorld()) {
        sqlite::Database& database = *m_world.database();
        WorldLoad load(database, *m_parts, m_trouble, file());
        const std::optional<std::string> problem = load.load(server, m_writer->saved());
        if (!problem) {
            m_journal.start(file());
            return true;
        }
        if (sqlite::Database::isFileTrouble(database.lastCode())) {
            const WorldTrouble::Failure failure = WorldTrouble::failureOf(database, file());
            // Nothing is written to a world that is left as it is, not even as the server ends.
            m_writer.reset();
            return m_trouble.cannotStart(
                fmt::format("The world in {} cannot be read, and is left as it is: {}.", file().string(), failure.what),
                fmt::format("{} Then start again; or {}.", failure.toDo, m_trouble.otherWorld()));
        }
        // The refused world's ids stay taken, as far as they can be read.
        StoreDoor::reserveIds(server, load.lastId().value_or(0));
        m_writer.reset();
        if (!m_world.refuse(*problem) || !m_world.create() || !prepare())
            return false;
    }
    if (!m_writer->saveAll(server, *m_parts)) {
        m_writer.reset();
        m_world.forgetCreated();
        return m_trouble.cannotStart(
            fmt::format("A new world cannot be written to {}: {}.", file().string(), m_trouble.failure().what),
            fmt::format("Free some room on the disk, then start again; or {}.", m_trouble.otherWorld()));
    }
    m_journal.start(file());
    return true;
}

void Store::save(Server& server) {
    ++m_steps;
    if (!m_writer)
        return;
    const ServerClock::Duration now = server.clock().elapsed();
    using Written = WorldWrite::Written;
    // The step does not wait for a commit: while one is in flight, what changed stays marked for a later step.
    Written written = m_writer->awaitCommit({});
    if (written == Written::Partly)
        return void(m_behind = true);
    if (written == Written::All && m_sentFor)
        m_keptUpTo = *std::exchange(m_sentFor, std::nullopt);
    if (written == Written::All && m_trouble.mayTry(now)) {
        // While the journal is copied so that it can begin again, what changed stays marked, and waits.
        if (!m_writer->isWriting() && m_journal.holdsWrites(m_writer->isCutting()))
            return void(m_behind = true);
        written = m_writer->write(server, *m_parts, false, WorldWrite::Deadline::after(kWriteSlice, kWriteWall));
    } else if (written == Written::All) {
        return;
    }
    // While the file cannot take a write, players hear of it rather than wait for it.
    m_behind = written == Written::Partly || written == Written::Sent;
    if (written == Written::Sent)
        m_sentFor = m_steps;
    if (written == Written::All) {
        m_keptUpTo = m_steps;
        m_trouble.wrote(file(), now);
    } else if (written == Written::Failed) {
        m_sentFor.reset();
        m_trouble.failed(file(), now);
    }
}

// Nothing that it loses was told to a player, whose answers waited for it; but a lock of a few seconds, or a disk
// freed in time, loses nothing at all.
bool Store::saveLast(Server& server) {
    if (!m_writer)
        return true;
    const Clock::time_point until = Clock::now() + kLastWriteWait;
    for (bool waited = false;; waited = true) {
        const ServerClock::Duration now = server.clock().elapsed();
        using Written = WorldWrite::Written;
        // A change too large for the journal is cut, and each of its transactions awaited.
        Written written = m_writer->awaitCommit(Clock::time_point::max());
        while (written == Written::All &&
               ((written = m_writer->write(server, *m_parts, false, WorldWrite::Deadline::none())) == Written::Partly ||
                written == Written::Sent))
            written = m_writer->awaitCommit(Clock::time_point::max());
        if (written == Written::All) {
            m_behind = false;
            m_sentFor.reset();
            m_keptUpTo = m_steps;
            m_trouble.wrote(file(), now);
            return true;
        }
        if (Clock::now() >= until)
            break;
        if (!waited)
            engine::logError("The world cannot be written to {} as the server ends: {}. The server waits up to {} s "
                             "for the file to take it.",
                             file().string(), m_trouble.failure().what, secondsOf(kLastWriteWait));
        std::this_thread::sleep_for(kLastWriteRetry);
    }
    const ServerClock::Duration now = server.clock().elapsed();
    const std::optional<ServerClock::Duration> since = m_trouble.failingSince();
    const std::string lost =
        since ? fmt::format("its last {} s", secondsOf(now - *since)) : std::string("its last step");
    engine::logError("The world could not be written to {} as the server ended: {}. What changed in {} is lost; no "
                     "player was told that it was done.",
                     file().string(), m_trouble.failure().what, lost);
    return false;
}

} // namespace devserver
