// Writes what changed in the world to its file, in one transaction: a step lists what changed for a short while only,
// and what is left is listed in the next steps, in the same transaction. The step only lists the rows: a thread of the
// writer's own puts them in the file and commits them, so that no step waits for the disk for longer than its share.
// A change too large for the journal is cut into several transactions, each with what it replaced kept beside it. A
// transaction that fails takes back the writer's record of what the file holds, so that every change that it met is
// written by a later one.
#pragma once

#include "devserver/core/KeptParts.h"
#include "devserver/core/Sqlite.h"
#include "devserver/core/WorldJournal.h"
#include "devserver/core/WorldTrouble.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace devserver {

class Feature;
class Server;

class WorldWrite {
public:
    // Null when the file's statements cannot be made.
    static std::unique_ptr<WorldWrite> prepare(sqlite::Database& database, WorldTrouble& trouble, WorldJournal& journal,
                                               const std::filesystem::path& file);
    ~WorldWrite();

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
    // When a step's share of writing ends: after so much of the thread's own time, or so long on the wall clock,
    // whichever comes first. The wall clock also bounds how long write() waits for a commit still in flight. The
    // thread's time is asked of the system, a call each time, and the wall clock is read without one: a step that has
    // nothing to write asks for neither, the first look counts all that came before it as run, and since the thread
    // runs no faster than the clock, its time is asked again only once the clock says that it may have run its share.
    class Deadline {
    public:
        // A share of `work` of the thread's time, and at most `wall` on the clock, from now.
        static Deadline after(WorkClock::duration work, std::chrono::steady_clock::duration wall);
        // For a write that is waited for until it is all in.
        static Deadline none();
        bool passed() const;
        bool waitsForAll() const { return m_start == std::chrono::steady_clock::time_point::max(); }
        std::chrono::steady_clock::time_point wall() const { return m_wall; }

    private:
        Deadline(std::chrono::steady_clock::time_point start, WorkClock::duration work,
                 std::chrono::steady_clock::time_point wall)
            : m_start(start), m_share(work), m_wall(wall) {}

        std::chrono::steady_clock::time_point m_start;
        WorkClock::duration m_share;
        std::chrono::steady_clock::time_point m_wall;
        mutable std::optional<WorkClock::time_point> m_work; // once looked at
        // On the clock, before which the thread cannot have run its share, since it runs no faster than the clock.
        mutable std::optional<std::chrono::steady_clock::time_point> m_earliest;
    };
    // All: in the file. Partly: more is to be listed, or a commit is awaited. Sent: all that changed is listed, and
    // its commit is sent to the writer's thread, which awaitCommit() hears the end of. Failed: the file refused it.
    enum class Written { All, Partly, Sent, Failed };

    // What the file holds, which the loader fills for a kept world.
    SavedWorld& saved() { return m_saved; }
    // The whole world, into a new file, at once.
    bool saveAll(Server& server, const KeptParts& parts);
    // What changed, or `everything`, until `deadline`; what is left waits for the next call. The commit is not
    // waited for: a commit that the writer's thread runs still is, until the wall clock's deadline, before anything
    // more is listed.
    Written write(Server& server, const KeptParts& parts, bool everything, Deadline deadline);
    // Partly while the commit that the writer's thread runs has not ended by `until`; a time past asks only whether
    // it has.
    Written awaitCommit(std::chrono::steady_clock::time_point until);
    // For tests, as a slow disk would: while held, the writer's thread waits before each commit.
    void holdCommits(bool held);
    // A transaction is open.
    bool isWriting() const { return m_writing; }
    // A change too large for the journal is being written, in several transactions.
    bool isCutting() const { return m_cutting; }
    // What a cut change replaced is forgotten, which makes all of it the world's.
    static bool forgetUnfinished(sqlite::Database& database);
    // How many transactions have reached the file.
    std::size_t commits() const { return m_commits; }

private:
    struct Statements;
    struct Batch;
    class Thread;
    WorldWrite(std::unique_ptr<Thread> thread, WorldTrouble& trouble, WorldJournal& journal,
               const std::filesystem::path& file);

    // How far a call lists the rows of what changed.
    enum class Listed { Nothing, Partly, Cut, All };
    Listed list(Server& server, const KeptParts& parts, bool everything, Deadline deadline);
    void writeRole(Server& server, const KeptParts& parts, Role& role, bool whole, const std::function<void()>& begin);
    void writePieces(Server& server, const KeptParts& parts, std::size_t part, bool whole,
                     const std::function<void()>& begin);
    // Adds a row, or another statement, to the open transaction; the writer's thread runs it.
    template <class Statement>
    void add(Statement statement);
    void commit();
    void committed();
    Written abandon();

    WorldTrouble& m_trouble;
    WorldJournal& m_journal;
    std::filesystem::path m_file;

    bool m_writing = false;    // a transaction is open
    bool m_committing = false; // its commit is sent to the writer's thread, which has not told how it ended
    std::uint64_t m_transaction = 0;
    // What the open transaction wrote, and how to take back the writer's record of it if it fails.
    struct Pending {
        std::size_t savedAccounts = 0;
        std::uint64_t lastId = 0;
        ServerClock::Duration began{};
        std::vector<Role*> reached;
        std::vector<std::pair<std::vector<std::byte>*, std::vector<std::byte>>> undo; // of the world-wide parts
        // The pieces of world-wide parts that it wrote, and how many each part had before it dropped some.
        struct Piece {
            std::size_t part;
            std::size_t index;
            Feature* feature;
        };
        std::vector<Piece> pieces;
        std::vector<std::pair<std::size_t, std::size_t>> droppedPieces;
        bool shapeWritten = false; // in place of an earlier build's
        std::size_t journal = 0;   // in bytes, about what it adds to the journal, at most
        bool startsCut = false;    // it is the first of a cut change's transactions
        bool finishesCut = false;  // the last
        // The roles that it listed, and whether one of them changed again before it was all listed: then the rest
        // is listed in one step, since roles that change in every step would otherwise keep it open for ever.
        std::unordered_set<const Role*> listed;
        bool chased = false;
    };
    Pending m_pending;
    std::deque<Role*> m_toWrite; // reached, and not yet written in the open transaction
    // A change too large for the journal is committed in several transactions, each of which also keeps, in the file,
    // what it replaced, so that a world left with a part of it is taken back to before it as it loads.
    bool m_cutting = false;

    std::size_t m_commits = 0;
    SavedWorld m_saved;
    // Roles whose changes a failed write did not keep, and which the next one looks at whole.
    std::unordered_set<RoleId> m_wholeAgain;
    // Likewise for every feature's world-wide state, whose changes are not told one by one.
    bool m_worldAgain = false;
    // The rows that this call listed, sent to the writer's thread as it ends.
    std::unique_ptr<Batch> m_listed;
    // Last, so that it stops before the rest goes.
    std::unique_ptr<Thread> m_thread;
};

} // namespace devserver
