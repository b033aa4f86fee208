// What a person hears of the world's file beyond the log: why the server does not start, what was set aside, and why
// writes fail, from the first failure to the write that takes all that they kept. A failing write has one cause,
// which the log, the game's window and the players' line all name in the same words.
#pragma once

#include "devserver/core/ServerClock.h"
#include "devserver/core/Sqlite.h"
#include "devserver/core/WorldNotice.h"

#include <filesystem>
#include <optional>
#include <string>

namespace devserver {

class WorldTrouble {
public:
    WorldTrouble(WorldNoticeHandler onNotice, std::string otherWorld)
        : m_onNotice(std::move(onNotice)), m_otherWorld(std::move(otherWorld)) {}

    // How the one who starts the server plays another world, for the advice in what is told.
    const std::string& otherWorld() const { return m_otherWorld; }
    void notice(WorldNotice::Kind kind, const std::string& happened, const std::string& toDo) const;
    // Logged and noticed; false, for the caller to return.
    bool cannotStart(const std::string& happened, const std::string& toDo) const;

    // Why a write failed, and what a person can do about it.
    struct Failure {
        std::string what;
        std::string toDo;
        sqlite::Database::Trouble kind = sqlite::Database::Trouble::Other;
        std::optional<ServerClock::Duration> since; // when the write that failed began, if before the failure
        bool told = false;
    };
    // Why the database's last call failed on the file.
    static Failure failureOf(const sqlite::Database& database, const std::filesystem::path& file);

    // A write failed, which began at `since`. While writes go on failing for the same kind of reason, the cause keeps
    // the words that were told; another kind takes its place, to be told in turn.
    void met(Failure failure, ServerClock::Duration since);
    // Why the latest write failed.
    const Failure& failure() const { return m_failure; }

    // The failure stands: told as it begins and as its cause changes, and tried again a little later.
    void failed(const std::filesystem::path& file, ServerClock::Duration now);
    // A write took all that changed: told, if writes had failed.
    void wrote(const std::filesystem::path& file, ServerClock::Duration now);
    bool isFailing() const { return m_since.has_value(); }
    // Since when what changed has waited, while writes fail.
    std::optional<ServerClock::Duration> failingSince() const { return m_since; }
    bool mayTry(ServerClock::Duration now) const { return !m_since || now >= m_nextTry; }
    // The cause for a person, while writes fail; empty while they do not.
    std::string cause() const { return m_since ? m_failure.what : std::string(); }

private:
    WorldNoticeHandler m_onNotice;
    std::string m_otherWorld;
    Failure m_failure;
    std::optional<ServerClock::Duration> m_since;
    ServerClock::Duration m_nextTry{};
};

} // namespace devserver
