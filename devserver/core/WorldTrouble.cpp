/*
 * Keeps account of whether the world's file takes writes, and tells the log and the notice handler
 * when that changes. failureOf() turns the database's trouble into a cause and a remedy, met()
 * stores it, and failed() reports what is stored, so met() has to come first. m_since is set as
 * long as the trouble lasts, and wrote() ends it.
 */
#include "devserver/core/WorldTrouble.h"

#include "devserver/core/FileLock.h"
#include "engine/core/Log.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <utility>

namespace devserver {
namespace {

// While the file cannot take a write, how often one is tried.
constexpr ServerClock::Duration kRetryInterval{500};

std::int64_t secondsOf(ServerClock::Duration time) {
    return std::chrono::duration_cast<std::chrono::seconds>(time).count();
}

} // namespace

void WorldTrouble::notice(WorldNotice::Kind kind, const std::string& happened, const std::string& toDo) const {
    if (m_onNotice)
        m_onNotice({kind, happened, toDo});
}

// Returns false whatever happens, so that a caller can end its own start with this call's result.
bool WorldTrouble::cannotStart(const std::string& happened, const std::string& toDo) const {
    engine::logError("{} The server does not start. {}", happened, toDo);
    notice(WorldNotice::Kind::CannotStart, happened, toDo);
    return false;
}

WorldTrouble::Failure WorldTrouble::failureOf(const sqlite::Database& database, const std::filesystem::path& file) {
    using Trouble = sqlite::Database::Trouble;
    const Trouble kind = database.troubleKind();
    switch (kind) {
    case Trouble::Held: {
        const std::string holder = holderOf(file);
        // If no holder can be named, the database's own text is the cause.
        return {holder.empty() ? database.trouble() : "it is held by " + holder,
                "Close the program that holds the world's file.", kind};
    }
    case Trouble::Full: return {database.trouble(), "Free some room on the disk.", kind};
    case Trouble::ReadOnly: return {database.trouble(), "Make the world's file and its folder writable.", kind};
    case Trouble::Other: break;
    }
    return {database.trouble(), "Look at the disk that holds the world's file.", kind};
}

void WorldTrouble::met(Failure failure, ServerClock::Duration since) {
    // A failure of the same kind while the trouble lasts leaves the stored one in place with its
    // told flag, so a disk that stays full is reported once; another kind replaces it and is
    // reported anew.
    if (!m_since || failure.kind != m_failure.kind)
        m_failure = std::move(failure);
    m_failure.since = since;
}

// Players hear of it at once, since what they do is not answered until it is written; the game's window and the log
// name the same cause, and hear of another when it takes its place (Chat follows Store::trouble()).
void WorldTrouble::failed(const std::filesystem::path& file, ServerClock::Duration now) {
    const bool began = !m_since;
    // The trouble counts from the time that met() noted, if that is earlier: noted at 1000 and
    // reported at 1500, it began at 1000.
    if (began)
        m_since = std::min(now, m_failure.since.value_or(now));
    if (!std::exchange(m_failure.told, true)) {
        engine::logError("The world {} be written to {}: {}. What changes is kept in memory and written as soon "
                         "as the file can take it; until then, the server's answers wait.",
                         began ? "cannot" : "still cannot", file.string(), m_failure.what);
        notice(WorldNotice::Kind::NotKept,
               fmt::format("The world {} be written to {}: {}. Until it is, the game waits: what players do is "
                           "answered once it is kept, so that nothing they are told is lost.",
                           began ? "cannot" : "still cannot", file.string(), m_failure.what),
               fmt::format("{} The server keeps trying.", m_failure.toDo));
    }
    m_nextTry = now + kRetryInterval;
}

void WorldTrouble::wrote(const std::filesystem::path& file, ServerClock::Duration now) {
    if (!m_since)
        return;
    engine::logInfo("the world is written to {} again, with all that changed in the {} s that it could not be",
                    file.string(), secondsOf(now - *m_since));
    notice(WorldNotice::Kind::KeptAgain,
           fmt::format("All that changed while the world could not be written is now in {}.", file.string()), "");
    // Cleared last, as the log line above needs it. After this, met() takes even a failure of the
    // same kind as a new one.
    m_since.reset();
}

} // namespace devserver
