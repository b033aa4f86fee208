// Where the development server keeps its world between runs: an SQLite file with the accounts, the roles and what
// every feature keeps (see Archive). The world is built afresh at each start and what the file holds is laid over it;
// after each step, what changed is written in one transaction, so that a kill loses at most the step in flight. A
// change too large for one step's share is written over several in the same transaction, and the server holds back
// what it tells its clients until it is in. The cost of a step follows the roles that were touched, not the world.
//
// A file that another build wrote, or a damaged one, is never written to: it is renamed aside, the reason is logged,
// and a new world starts in a new file of the original name. A row with values that no build writes is refused on its
// own and set aside in the file. A file that is only held, by another server or program,
// or one that cannot be written, is left as it is, and the server does not start. A write that fails keeps what it
// was to write, and tries again a little later; until one succeeds, what the server tells its clients waits, so that
// nothing it confirmed can be lost.
//
// The world is one file, whatever name leads to it: a second server on it, by a link, a mount or another path, does
// not start. A file with a second name of its own (a hard link) is not played at all, since SQLite names its journal
// after the name that it opens, and each name would have a journal of its own.
#pragma once

#include "devserver/core/FileLock.h"
#include "devserver/core/Role.h"
#include "devserver/core/ServerClock.h"
#include "devserver/core/Sqlite.h"
#include "devserver/core/WorldNotice.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace devserver {

class Archive;
class Feature;
class Server;
struct ServerOptions;

class Store {
public:
    // In bytes: the journal may grow to this before the writes wait for it to be copied, and begin it again.
    static constexpr std::uintmax_t kJournalLimit = 16 << 20;

    // Null, with the reason logged and noticed, when the world there cannot be used or made.
    static std::unique_ptr<Store> open(const std::filesystem::path& file, const ServerOptions& options);
    ~Store();

    // The file itself, where the name given was a link to it.
    const std::filesystem::path& file() const { return m_file; }
    // Where a refused file went, if one was.
    const std::optional<std::filesystem::path>& refusedFile() const { return m_refusedFile; }

    // Lays the kept world over the one just built; writes the whole world to a new file. False, with the reason
    // logged and noticed, when the file could not be read or written.
    bool attach(Server& server);
    // Writes what changed since the last write, in one transaction. A step writes for a short time only: what is
    // left is written in the next steps, in the same transaction. While the file cannot take it, what changed is kept
    // and tried again now and then.
    void save(Server& server);
    // The same at once, as the server ends; while the file cannot take it, the server waits a few seconds for it.
    // False when it is not all in.
    bool saveLast(Server& server);
    // What changed is not all written yet, but will be within a few steps.
    bool isBehind() const { return m_behind; }
    // False while changes wait to be written, since the file cannot take them.
    bool isKeeping() const { return !m_trouble; }
    // What the server answers its clients waits, until what it answers is in the file.
    bool holdsAnswers() const { return m_behind || m_trouble; }
    // Why they wait, for a person.
    std::string trouble() const { return m_trouble ? m_trouble->what : std::string(); }
    // How many transactions have reached the file since the start: none in a step in which nothing changed.
    std::size_t commits() const { return m_commits; }

private:
    struct Statements;

    // A write that failed: since when and why.
    struct Trouble {
        std::string what;
        ServerClock::Duration since;
        ServerClock::Duration nextTry;
    };
    // Why the last write failed, and what a person can do about it.
    struct Failure {
        std::string what;
        std::string toDo;
        std::optional<ServerClock::Duration> since; // when the write that failed began, if before the failure
    };

    Store(std::filesystem::path file, const ServerOptions& options);
    bool openFile();
    bool findFile(std::string& unusable);
    bool holdFile();
    bool inUse(const std::string& holder);
    bool openKept(std::string& unusable);
    bool create();
    void forgetCreated();
    static std::string problemWith(sqlite::Database& database);
    bool refuse(const std::string& reason);
    bool prepare();
    void startCheckpoints();
    bool cannotStart(const std::string& happened, const std::string& toDo);
    void notice(WorldNotice::Kind kind, const std::string& happened, const std::string& toDo) const;
    Failure failureNow() const;
    void wrote(ServerClock::Duration now);
    void failed(ServerClock::Duration now);

    // A role is kept in parts, its own fields and each feature's, so that a change writes only what it changed. A
    // part is looked at again only when the fields or the states that it keeps have been reached.
    struct Part {
        std::string name;
        std::function<void(Role&, Archive&)> keep;
        bool ownFields = false;
        std::vector<std::type_index> states;
    };
    struct WorldPart {
        std::string name;
        Feature* feature;
    };
    using Parts = std::vector<std::vector<std::byte>>; // by part
    // The first part holds the role's own fields, its name among them, and writes the role's row of the file with it.
    static constexpr std::size_t kOwnFieldsPart = 0;

    static std::vector<Part> rolePartsOf(Server& server);
    static bool isReached(const Role& role, const Part& part);
    static std::vector<WorldPart> worldPartsOf(Server& server);

    // Loading: what the file holds is read through, and checked against what the server writes, before any of it is
    // laid over the world. A row that fails is refused on its own, and set aside in the file; what tells of damage or
    // of another build refuses the world.
    struct KeptRole;
    struct Refusal;
    struct Kept;
    std::optional<std::string> load(Server& server);
    std::optional<std::string> read(Kept& kept);
    bool readAccounts(Kept& kept);
    bool readRoles(Kept& kept);
    std::optional<std::string> readParts(Kept& kept);
    std::optional<std::string> check(Server& server, Kept& kept);
    void layOver(Server& server, Kept& kept);
    void setAside(const std::vector<Refusal>& refused);
    std::string shapeOf(Server& server) const;
    std::optional<std::uint64_t> lastIdOf();
    std::string worldText(std::string_view key);
    using Clock = std::chrono::steady_clock;
    // The time that the calling thread has run, by which a step's share of writing is measured, so that a busy
    // machine does not cut a write into more steps.
    struct WorkClock {
        using duration = std::chrono::nanoseconds;
        using rep = duration::rep;
        using period = duration::period;
        using time_point = std::chrono::time_point<WorkClock>;
        static constexpr bool is_steady = true;
        static time_point now();
    };
    enum class Written { All, Partly, Failed };
    bool saveAll(Server& server);
    Written write(Server& server, bool everything, WorkClock::time_point deadline);
    bool writeRole(Server& server, Role& role, bool whole, const std::function<bool()>& begin);
    Written awaitCommit(bool wait);
    Written spanned();
    void committed();
    Written abandon();
    void wroteJournal();

    std::filesystem::path m_file;
    WorldNoticeHandler m_onNotice;
    std::string m_otherWorld;
    std::optional<FileLock> m_lock;
    std::optional<std::filesystem::path> m_refusedFile;
    std::optional<sqlite::Database> m_database;
    std::unique_ptr<Statements> m_statements;
    std::vector<Part> m_roleParts;
    std::vector<WorldPart> m_worldParts;
    bool m_holdsWorld = false;
    std::optional<Trouble> m_trouble;
    Failure m_failure;
    bool m_writing = false; // a transaction is open
    bool m_spanned = false; // it has taken more than one step
    std::future<bool> m_commit;
    bool m_behind = false;
    // What the open transaction wrote, and how to take back the store's record of it if it fails.
    struct Pending {
        std::size_t savedAccounts = 0;
        std::uint64_t lastId = 0;
        ServerClock::Duration began{};
        std::vector<Role*> reached;
        std::vector<std::pair<std::vector<std::byte>*, std::vector<std::byte>>> undo;
    };
    Pending m_pending;
    std::deque<Role*> m_toWrite; // reached, and not yet written in the open transaction

    std::size_t m_commits = 0;
    std::size_t m_savedAccounts = 0;
    std::uint64_t m_savedLastId = 0;
    std::unordered_map<RoleId, Parts> m_savedRoles;
    Parts m_savedWorld;
    // Roles whose changes a failed write did not keep, and which the next one looks at whole.
    std::unordered_set<RoleId> m_wholeAgain;
    // Likewise for every feature's world-wide state, whose changes are not told one by one.
    bool m_worldAgain = false;

    // Until when the writes wait for the journal to be copied whole, and when they may wait again after a copy that
    // another reader kept from being whole.
    std::optional<Clock::time_point> m_journalWait;
    Clock::time_point m_nextJournalWait;
    std::mutex m_journalMutex;
    std::condition_variable_any m_journalWake;
    bool m_copyJournal = false; // by m_journalMutex
    enum class JournalCopy { None, Awaited, Whole, Blocked };
    std::atomic<JournalCopy> m_journalCopy = JournalCopy::None;

    // Copies what the journal holds into the file, on a connection of its own, so that no step waits for the disk.
    // Last, so that it stops before the rest goes.
    std::jthread m_checkpoints;
};

} // namespace devserver
