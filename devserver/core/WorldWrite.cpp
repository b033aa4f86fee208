#include "devserver/core/WorldWrite.h"

#include "devserver/core/Archive.h"
#include "devserver/core/Server.h"
#include "devserver/core/StoreDoor.h"

#include <fmt/core.h>

#include <atomic>
#include <condition_variable>
#include <ctime>
#include <deque>
#include <limits>
#include <mutex>
#include <numeric>
#include <optional>
#include <span>
#include <stop_token>
#include <thread>
#include <time.h>
#include <utility>
#include <variant>

namespace devserver {
namespace {

// Rows of a change too large for the journal are written in transactions of this many bytes of the journal at most,
// so that the journal, copied into the file between them, stays under its limit. A row takes a page of its own in the
// journal at worst, as when one part of every role changes.
constexpr std::size_t kCutJournal = WorldJournal::kCutJournal;
constexpr std::size_t kRowInJournal = 4096;
// A change to this many roles may be cut so; a smaller one is always written in one transaction.
constexpr std::size_t kCutRoles = 256;
// This many batches that the writer's thread has written, of at most this many bytes, are kept for the steps to fill.
constexpr std::size_t kSpareBatches = 4;
constexpr std::size_t kSpareBatch = 2 * WorldJournal::kCutJournal;
// The steps list no more while this many batches are sent and not written yet: one that the writer's thread writes
// and one that waits for it. So the same few batches go round, and no step makes a new one or frees one that the
// writer's thread fell behind with.
constexpr std::size_t kBatchesInFlight = 2;
// What a cut change replaced, while it is written (see kUnfinishedKey).
constexpr const char* kUnfinishedSchema = R"(
CREATE TABLE IF NOT EXISTS unfinished_roles (
    id INTEGER PRIMARY KEY, account INTEGER, name TEXT, career INTEGER, level INTEGER, kept INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS unfinished_parts (
    role INTEGER NOT NULL, part TEXT NOT NULL, state BLOB, PRIMARY KEY (role, part)) WITHOUT ROWID;
)";

} // namespace

struct WorldWrite::Statements {
    sqlite::Statement setWorld;
    sqlite::Statement addAccount;
    sqlite::Statement putRole;
    sqlite::Statement putRolePart;
    sqlite::Statement putWorldPart;
    sqlite::Statement dropWorldPart;
    // Made with the tables that they write to, as a change is first cut.
    std::optional<sqlite::Statement> keepRole;
    std::optional<sqlite::Statement> keepPart;
};

// What a step lists for the writer's thread: each statement with its values, in order. Names and states lie in one
// buffer, so that a batch of thousands of rows is made and freed in a few blocks, whichever thread frees it.
struct WorldWrite::Batch {
    // Where a value lies in the buffer.
    struct Span {
        std::size_t at = 0;
        std::size_t size = 0;
    };
    struct Begin {};
    // What a cut change replaces is kept from its first row on; accounts from `newFrom` on are new in it.
    struct BeginCut {
        std::int64_t newFrom;
    };
    struct PutAccount {
        std::int64_t id;
        Span name;
        std::int64_t createTime;
        std::int64_t gameMaster;
    };
    struct PutRole {
        std::int64_t id;
        std::int64_t account;
        Span name;
        std::int64_t career;
        std::int64_t level;
    };
    // What a cut change is about to replace of a role. The parts' names outlive the writer.
    struct KeepReplaced {
        std::int64_t role;
        std::string_view part;
    };
    struct PutRolePart {
        std::int64_t role;
        std::string_view part;
        Span state;
    };
    struct PutWorldPart {
        Span part;
        Span state;
    };
    // A piece of a world-wide part that the part no longer has.
    struct DropWorldPart {
        Span part;
    };
    struct PutLastId {
        std::int64_t lastId;
    };
    struct PutShape {
        Span shape;
    };
    struct FinishCut {};
    struct Commit {};
    using Statement = std::variant<Begin, BeginCut, PutAccount, PutRole, KeepReplaced, PutRolePart, PutWorldPart,
                                   DropWorldPart, PutLastId, PutShape, FinishCut, Commit>;
    struct Row {
        std::uint64_t transaction;
        Statement statement;
    };

    Span keep(std::span<const std::byte> value) {
        const Span span{buffer.size(), value.size()};
        buffer.insert(buffer.end(), value.begin(), value.end());
        return span;
    }
    Span keep(std::string_view text) { return keep(std::as_bytes(std::span(text))); }
    std::span<const std::byte> blob(Span span) const { return std::span(buffer).subspan(span.at, span.size); }
    std::string_view text(Span span) const {
        return {reinterpret_cast<const char*>(buffer.data()) + span.at, span.size};
    }

    std::vector<Row> rows;
    std::vector<std::byte> buffer;
    // The next in the writer's queue or among the spares, which so take no memory to pass a batch along.
    std::unique_ptr<Batch> next;
};

// Runs the rows that the steps list, in order, on a thread and the file's connection, which no step uses while it
// runs: whatever the disk makes a statement wait for is waited for here. A transaction that fails is rolled back at
// once, and the rest of its rows are passed over.
class WorldWrite::Thread {
public:
    // How a transaction ended: committed, or failed for a reason.
    struct Ended {
        std::uint64_t transaction = 0;
        std::optional<WorldTrouble::Failure> failure;
    };

    Thread(sqlite::Database& database, Statements statements, std::filesystem::path file)
        : m_database(database), m_statements(std::move(statements)), m_file(std::move(file)),
          m_thread([this](const std::stop_token& stop) { run(stop); }) {}

    void send(std::unique_ptr<Batch> batch) {
        {
            const std::lock_guard lock(m_mutex);
            m_batches.push(std::move(batch));
            m_inFlight.fetch_add(1, std::memory_order_relaxed);
        }
        m_wake.notify_one();
    }
    // Whether another batch may be sent; read without the lock, which this thread may hold as it waits for the
    // processor. Until `until`, it is waited for.
    bool hasRoom(std::chrono::steady_clock::time_point until) {
        if (m_inFlight.load(std::memory_order_acquire) < kBatchesInFlight)
            return true;
        if (until == std::chrono::steady_clock::time_point{})
            return false;
        const auto room = [this] { return m_inFlight.load(std::memory_order_acquire) < kBatchesInFlight; };
        std::unique_lock lock(m_mutex);
        if (until == std::chrono::steady_clock::time_point::max())
            return m_roomWake.wait(lock, room), true;
        return m_roomWake.wait_until(lock, until, room);
    }
    // Frees the spares that grew too large, as a new world written whole makes one.
    void trimSpares() { spare(0, 0); }
    // A batch to fill: one that the thread is done with, which keeps the room that it had, or a new one with room
    // for as much as the last one held. Spares beyond a few, and any that grew too large, are freed here, by the
    // steps' thread, whose memory they are.
    std::unique_ptr<Batch> spare(std::size_t bytes, std::size_t rows) {
        Batches surplus;
        std::unique_ptr<Batch> batch;
        {
            const std::lock_guard lock(m_mutex);
            while (!batch && !m_spares.empty()) {
                std::unique_ptr<Batch> each = m_spares.pop();
                if (each->buffer.capacity() > kSpareBatch)
                    surplus.push(std::move(each));
                else
                    batch = std::move(each);
            }
            while (m_spares.size() > kSpareBatches)
                surplus.push(m_spares.pop());
        }
        if (batch)
            return batch;
        batch = std::make_unique<Batch>();
        batch->buffer.reserve(std::min(bytes, kSpareBatch));
        batch->rows.reserve(rows);
        return batch;
    }
    void holdCommits(bool held) {
        {
            const std::lock_guard lock(m_mutex);
            m_holding = held;
        }
        m_wake.notify_all();
    }
    // How the transaction ended, once it has, waiting for it until `until`. A step that waits does not sleep: on a
    // busy machine, a thread that sleeps may wake long after it asked to. Nor does it take the lock, which this
    // thread may hold as it waits for the processor: the end told is read as it stands, since this thread tells no
    // other before the steps have seen it and sent the next transaction's rows.
    std::optional<Ended> ended(std::uint64_t transaction, std::chrono::steady_clock::time_point until) {
        if (until != std::chrono::steady_clock::time_point::max()) {
            while (m_endedLast.load(std::memory_order_acquire) != transaction) {
                if (std::chrono::steady_clock::now() >= until)
                    return std::nullopt;
                pause();
            }
            return m_ended;
        }
        std::unique_lock lock(m_mutex);
        m_endedWake.wait(lock, [&] { return m_ended.transaction == transaction; });
        return m_ended;
    }

private:
    // Batches in order, linked through themselves.
    class Batches {
    public:
        void push(std::unique_ptr<Batch> batch) {
            Batch* added = batch.get();
            (m_last ? m_last->next : m_first) = std::move(batch);
            m_last = added;
            ++m_size;
        }
        std::unique_ptr<Batch> pop() {
            std::unique_ptr<Batch> batch = std::exchange(m_first, std::move(m_first->next));
            if (!m_first)
                m_last = nullptr;
            --m_size;
            return batch;
        }
        bool empty() const { return m_size == 0; }
        std::size_t size() const { return m_size; }

    private:
        std::unique_ptr<Batch> m_first;
        Batch* m_last = nullptr;
        std::size_t m_size = 0;
    };

    void run(const std::stop_token& stop) {
        std::uint64_t failed = 0;
        while (true) {
            std::unique_ptr<Batch> batch;
            {
                std::unique_lock lock(m_mutex);
                if (!m_wake.wait(lock, stop, [this] { return !m_batches.empty(); }))
                    return;
                batch = m_batches.pop();
            }
            for (const Batch::Row& row : batch->rows) {
                if (row.transaction == failed)
                    continue;
                if (std::holds_alternative<Batch::Commit>(row.statement)) {
                    std::unique_lock lock(m_mutex);
                    m_wake.wait(lock, stop, [this] { return !m_holding; });
                }
                if (!std::visit([&](const auto& statement) { return runOne(*batch, statement); }, row.statement)) {
                    failed = row.transaction;
                    WorldTrouble::Failure failure = WorldTrouble::failureOf(m_database, m_file);
                    if (m_database.inTransaction())
                        m_database.execute("ROLLBACK");
                    // They may name tables that the rollback took back.
                    m_statements.keepRole.reset();
                    m_statements.keepPart.reset();
                    end(row.transaction, std::move(failure));
                } else if (std::holds_alternative<Batch::Commit>(row.statement)) {
                    end(row.transaction, std::nullopt);
                }
            }
            // The steps fill it again, so that their rows take no memory from the system, nor give it back. Nor
            // does this thread free it: the memory is the steps' thread's, and a free of it here takes a lock that
            // a step's next allocation waits for, as long as this thread waits for the processor while it holds it.
            batch->rows.clear();
            batch->buffer.clear();
            {
                const std::lock_guard lock(m_mutex);
                m_spares.push(std::move(batch));
                m_inFlight.fetch_sub(1, std::memory_order_release);
            }
            m_roomWake.notify_all();
        }
    }
    void end(std::uint64_t transaction, std::optional<WorldTrouble::Failure> failure) {
        {
            const std::lock_guard lock(m_mutex);
            m_ended = {transaction, std::move(failure)};
            m_endedLast.store(transaction, std::memory_order_release);
        }
        m_endedWake.notify_all();
    }
    static void pause() {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#elif defined(__aarch64__) || defined(__arm__)
        asm volatile("yield");
#endif
    }

    bool runOne(const Batch&, const Batch::Begin&) {
        return m_database.execute("BEGIN");
    }
    bool runOne(const Batch&, const Batch::BeginCut& begin) {
        return m_database.execute(kUnfinishedSchema) &&
               m_statements.setWorld.bind(1, kUnfinishedKey).bind(2, begin.newFrom).run();
    }
    bool runOne(const Batch& batch, const Batch::PutAccount& account) {
        return m_statements.addAccount.bind(1, account.id)
            .bind(2, batch.text(account.name))
            .bind(3, account.createTime)
            .bind(4, account.gameMaster)
            .run();
    }
    bool runOne(const Batch& batch, const Batch::PutRole& role) {
        return m_statements.putRole.bind(1, role.id)
            .bind(2, role.account)
            .bind(3, batch.text(role.name))
            .bind(4, role.career)
            .bind(5, role.level)
            .run();
    }
    // Only what the change replaced first is kept: a world left with a part of it goes back to before all of it.
    bool runOne(const Batch&, const Batch::KeepReplaced& keep) {
        if (!m_statements.keepRole) {
            m_statements.keepRole = m_database.prepare(
                "INSERT OR IGNORE INTO unfinished_roles SELECT ?1, account, name, career, level, 1 FROM roles WHERE "
                "id = ?1 "
                "UNION ALL SELECT ?1, NULL, NULL, NULL, NULL, 0 WHERE NOT EXISTS (SELECT 1 FROM roles WHERE id = ?1)");
            m_statements.keepPart = m_database.prepare(
                "INSERT OR IGNORE INTO unfinished_parts (role, part, state) VALUES (?1, ?2, (SELECT state FROM "
                "role_parts WHERE role = ?1 AND part = ?2))");
            if (!m_statements.keepRole || !m_statements.keepPart) {
                m_statements.keepRole.reset();
                m_statements.keepPart.reset();
                return false;
            }
        }
        return m_statements.keepRole->bind(1, keep.role).run() &&
               m_statements.keepPart->bind(1, keep.role).bind(2, keep.part).run();
    }
    bool runOne(const Batch& batch, const Batch::PutRolePart& part) {
        return m_statements.putRolePart.bind(1, part.role).bind(2, part.part).bind(3, batch.blob(part.state)).run();
    }
    bool runOne(const Batch& batch, const Batch::PutWorldPart& part) {
        return m_statements.putWorldPart.bind(1, batch.text(part.part)).bind(2, batch.blob(part.state)).run();
    }
    bool runOne(const Batch& batch, const Batch::DropWorldPart& part) {
        return m_statements.dropWorldPart.bind(1, batch.text(part.part)).run();
    }
    bool runOne(const Batch&, const Batch::PutLastId& last) {
        return m_statements.setWorld.bind(1, kLastIdKey).bind(2, last.lastId).run();
    }
    bool runOne(const Batch& batch, const Batch::PutShape& shape) {
        return m_statements.setWorld.bind(1, kShapeKey).bind(2, batch.text(shape.shape)).run();
    }
    // In the last transaction of a cut change, which makes the whole of it the world's.
    bool runOne(const Batch&, const Batch::FinishCut&) {
        return forgetUnfinished(m_database);
    }
    bool runOne(const Batch&, const Batch::Commit&) {
        return m_database.execute("COMMIT");
    }

    sqlite::Database& m_database;
    Statements m_statements; // by the thread alone
    std::filesystem::path m_file;
    std::mutex m_mutex;
    std::condition_variable_any m_wake;
    std::condition_variable m_endedWake;
    std::condition_variable m_roomWake;
    std::atomic<std::size_t> m_inFlight = 0; // batches sent and not yet among the spares
    Batches m_batches;                       // by m_mutex, like the two below
    Batches m_spares;
    Ended m_ended;
    bool m_holding = false;                     // commits wait, for a test
    std::atomic<std::uint64_t> m_endedLast = 0; // m_ended's transaction, stored after it, to be read without the lock
    // Last, so that it stops before the rest goes.
    std::jthread m_thread;
};

std::unique_ptr<WorldWrite> WorldWrite::prepare(sqlite::Database& database, WorldTrouble& trouble,
                                                WorldJournal& journal, const std::filesystem::path& file) {
    auto setWorld = database.prepare("INSERT OR REPLACE INTO world (key, value) VALUES (?1, ?2)");
    auto addAccount = database.prepare(
        "INSERT OR REPLACE INTO accounts (id, name, create_time, game_master) VALUES (?1, ?2, ?3, ?4)");
    auto putRole =
        database.prepare("INSERT OR REPLACE INTO roles (id, account, name, career, level) VALUES (?1, ?2, ?3, ?4, ?5)");
    auto putRolePart = database.prepare("INSERT OR REPLACE INTO role_parts (role, part, state) VALUES (?1, ?2, ?3)");
    auto putWorldPart = database.prepare("INSERT OR REPLACE INTO world_parts (part, state) VALUES (?1, ?2)");
    auto dropWorldPart = database.prepare("DELETE FROM world_parts WHERE part = ?1");
    if (!setWorld || !addAccount || !putRole || !putRolePart || !putWorldPart || !dropWorldPart)
        return nullptr;
    auto thread = std::make_unique<Thread>(database,
                                           Statements{std::move(*setWorld), std::move(*addAccount), std::move(*putRole),
                                                      std::move(*putRolePart), std::move(*putWorldPart),
                                                      std::move(*dropWorldPart)},
                                           file);
    return std::unique_ptr<WorldWrite>(new WorldWrite(std::move(thread), trouble, journal, file));
}

WorldWrite::WorldWrite(std::unique_ptr<Thread> thread, WorldTrouble& trouble, WorldJournal& journal,
                       const std::filesystem::path& file)
    : m_trouble(trouble), m_journal(journal), m_file(file), m_listed(std::make_unique<Batch>()),
      m_thread(std::move(thread)) {}

// The writer's thread stops; a transaction that it did not commit is rolled back as the file closes.
WorldWrite::~WorldWrite() = default;

bool WorldWrite::saveAll(Server& server, const KeptParts& parts) {
    m_saved = {};
    const Written written = write(server, parts, true, Deadline::none());
    const bool all =
        written == Written::All ||
        (written == Written::Sent && awaitCommit(std::chrono::steady_clock::time_point::max()) == Written::All);
    // The batch of the whole world is not kept for the steps, which would otherwise free it in one of theirs.
    m_thread->trimSpares();
    return all;
}

void WorldWrite::holdCommits(bool held) {
    m_thread->holdCommits(held);
}

WorldWrite::Deadline WorldWrite::Deadline::after(WorkClock::duration work, std::chrono::steady_clock::duration wall) {
    const auto now = std::chrono::steady_clock::now();
    return {now, work, now + wall};
}

WorldWrite::Deadline WorldWrite::Deadline::none() {
    return {std::chrono::steady_clock::time_point::max(), WorkClock::duration::max(),
            std::chrono::steady_clock::time_point::max()};
}

bool WorldWrite::Deadline::passed() const {
    if (m_start == std::chrono::steady_clock::time_point::max())
        return false;
    const auto now = std::chrono::steady_clock::now();
    if (now >= m_wall)
        return true;
    if (m_earliest && now < *m_earliest)
        return false;
    const WorkClock::time_point ran = WorkClock::now();
    // What came before the first look is counted as run, which it was at most.
    if (!m_work)
        m_work = ran + m_share - std::chrono::duration_cast<WorkClock::duration>(now - m_start);
    if (ran >= *m_work)
        return true;
    m_earliest = now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(*m_work - ran);
    return false;
}

WorldWrite::Written WorldWrite::awaitCommit(std::chrono::steady_clock::time_point until) {
    if (!m_committing)
        return Written::All;
    const std::optional<Thread::Ended> ended = m_thread->ended(m_transaction, until);
    if (!ended)
        return Written::Partly;
    if (ended->failure)
        return abandon();
    committed();
    return Written::All;
}

// One transaction, which stays open across steps until all that changed is in it, so that a kill leaves the file as
// the last whole write left it. The store's record of what the file holds is taken back with a transaction that
// fails, which leaves every change that it met to be written by a later one.
WorldWrite::Written WorldWrite::write(Server& server, const KeptParts& parts, bool everything, Deadline deadline) {
    if (const Written written = awaitCommit(deadline.wall()); written != Written::All)
        return written;
    // A transaction that the file refused while it was listed is taken back before anything is added to it.
    if (m_writing && m_thread->ended(m_transaction, {}))
        return abandon();
    // While the writer's thread has the batches in hand, what changed stays marked for a later step.
    if (!m_thread->hasRoom(deadline.waitsForAll() ? std::chrono::steady_clock::time_point::max()
                                                  : std::chrono::steady_clock::time_point{}))
        return Written::Partly;
    const Listed listed = list(server, parts, everything, deadline);
    if (!m_listed->rows.empty()) {
        std::unique_ptr<Batch> next = m_thread->spare(m_listed->buffer.size(), m_listed->rows.size());
        m_thread->send(std::exchange(m_listed, std::move(next)));
    }
    switch (listed) {
    case Listed::Nothing: return Written::All;
    case Listed::Partly:
    case Listed::Cut: return Written::Partly;
    case Listed::All: return Written::Sent;
    }
    return Written::Failed;
}

template <class Statement>
void WorldWrite::add(Statement statement) {
    m_listed->rows.push_back({m_transaction, std::move(statement)});
}

WorldWrite::Listed WorldWrite::list(Server& server, const KeptParts& parts, bool everything, Deadline deadline) {
    const std::deque<Account>& accounts = StoreDoor::accounts(server.accounts());
    std::vector<Role*> touched = StoreDoor::takeChanged(server.accounts());
    if (everything) {
        touched.clear();
        for (Role& role : StoreDoor::roles(server.accounts()))
            touched.push_back(&role);
    }
    m_toWrite.insert(m_toWrite.end(), touched.begin(), touched.end());

    const auto begin = [&] {
        if (m_writing)
            return;
        m_writing = true;
        ++m_transaction;
        add(Batch::Begin{});
        m_pending = {.savedAccounts = m_saved.accounts, .began = server.clock().elapsed()};
        // Whether it may be cut is known as it begins, since what it replaces is kept from its first row on.
        if (!m_cutting && !everything && m_toWrite.size() + (accounts.size() - m_saved.accounts) >= kCutRoles) {
            const std::int64_t newFrom = m_saved.accounts < accounts.size()
                                             ? static_cast<std::int64_t>(accounts[m_saved.accounts].id)
                                             : std::numeric_limits<std::int64_t>::max();
            m_cutting = m_pending.startsCut = true;
            add(Batch::BeginCut{newFrom});
        }
    };

    while ((m_writing ? m_pending.savedAccounts : m_saved.accounts) < accounts.size()) {
        begin();
        const Account& account = accounts[m_pending.savedAccounts];
        add(Batch::PutAccount{static_cast<std::int64_t>(account.id), m_listed->keep(account.name), account.createTime,
                              std::int64_t{account.gameMaster}});
        m_pending.journal += account.name.size() + kRowInJournal / 64;
        if (++m_pending.savedAccounts < accounts.size() && m_cutting && m_pending.journal >= kCutJournal)
            return commit(), Listed::Cut;
        if (m_pending.savedAccounts % 64 == 0 && deadline.passed())
            return Listed::Partly;
    }

    while (!m_toWrite.empty()) {
        Role& role = *m_toWrite.front();
        m_toWrite.pop_front();
        const bool whole = everything || m_wholeAgain.erase(role.id()) > 0;
        if (!whole && !StoreDoor::isChanged(role))
            continue;
        writeRole(server, parts, role, whole, begin);
        if (!m_pending.listed.insert(&role).second)
            m_pending.chased = true;
        if (!m_toWrite.empty() && m_cutting && m_pending.journal >= kCutJournal)
            return commit(), Listed::Cut;
        if (!m_toWrite.empty() && !m_pending.chased && deadline.passed())
            return Listed::Partly;
    }
    // What is left is listed in a step of its own once the roles took this one's share: the world-wide state of a
    // large world may take a while.
    if (m_writing && !m_pending.chased && deadline.passed())
        return Listed::Partly;
    if (m_cutting) {
        begin();
        m_pending.finishesCut = true;
        add(Batch::FinishCut{});
    }

    m_saved.world.resize(parts.world().size());
    m_saved.pieces.resize(parts.world().size());
    const bool wholeWorld = everything || std::exchange(m_worldAgain, false);
    for (std::size_t part = 0; part < parts.world().size(); ++part) {
        if (parts.world()[part].inPieces) {
            writePieces(server, parts, part, everything, begin);
            continue;
        }
        if (!StoreDoor::takeWorldChange(*parts.world()[part].feature) && !wholeWorld)
            continue;
        Archive archive(server, Archive::Mode::Writing);
        parts.world()[part].feature->keepWorld(archive);
        if (archive.bytes() == m_saved.world[part])
            continue;
        begin();
        add(Batch::PutWorldPart{m_listed->keep(parts.world()[part].name), m_listed->keep(archive.bytes())});
        m_pending.undo.emplace_back(&m_saved.world[part], std::exchange(m_saved.world[part], archive.bytes()));
    }
    if (server.lastId() != m_saved.lastId) {
        begin();
        add(Batch::PutLastId{static_cast<std::int64_t>(server.lastId())});
    }
    if (everything || m_saved.shapeToWrite) {
        begin();
        add(Batch::PutShape{m_listed->keep(parts.shapeOf(server))});
        m_pending.shapeWritten = std::exchange(m_saved.shapeToWrite, false);
    }
    m_pending.lastId = server.lastId();
    if (!m_writing)
        return Listed::Nothing;
    commit();
    return Listed::All;
}

// The pieces of a world-wide part that changed, or all of them, where they differ from what the file holds; and those
// that the part no longer has are taken out of the file.
void WorldWrite::writePieces(Server& server, const KeptParts& parts, std::size_t part, bool whole,
                             const std::function<void()>& begin) {
    Feature& feature = *parts.world()[part].feature;
    const std::string& name = parts.world()[part].name;
    // What a request to the feature reached is not in its pieces: those are told one by one.
    StoreDoor::takeWorldChange(feature);
    std::vector<std::size_t> changed = StoreDoor::takeWorldPieceChanges(feature);
    const std::size_t count = feature.worldPieces();
    if (whole) {
        changed.resize(count);
        std::iota(changed.begin(), changed.end(), std::size_t{0});
    }
    auto& saved = m_saved.pieces[part];
    for (const std::size_t index : changed) {
        if (index >= count)
            break;
        Archive archive(server, Archive::Mode::Writing);
        feature.keepWorldPiece(index, archive);
        if (index < saved.size() && saved[index] == archive.bytes())
            continue;
        begin();
        add(Batch::PutWorldPart{m_listed->keep(KeptParts::pieceName(name, index)), m_listed->keep(archive.bytes())});
        if (index >= saved.size())
            saved.resize(index + 1);
        saved[index] = archive.bytes();
        m_pending.pieces.push_back({part, index, &feature});
    }
    if (saved.size() > count) {
        begin();
        for (std::size_t index = count; index < saved.size(); ++index)
            add(Batch::DropWorldPart{m_listed->keep(KeptParts::pieceName(name, index))});
        m_pending.droppedPieces.emplace_back(part, saved.size());
        saved.resize(count);
    }
}

// The parts of a role that were reached since it was last written, or all of them, where they changed.
void WorldWrite::writeRole(Server& server, const KeptParts& parts, Role& role, bool whole,
                           const std::function<void()>& begin) {
    const auto id = static_cast<std::int64_t>(role.id());
    auto [saved, isNew] = m_saved.roles.try_emplace(role.id(), parts.roles().size());
    bool reached = false;
    for (std::size_t part = 0; part < parts.roles().size(); ++part) {
        if (!whole && !isNew && !KeptParts::isReached(role, parts.roles()[part]))
            continue;
        Archive archive(server, Archive::Mode::Writing);
        parts.roles()[part].keep(role, archive);
        // A role of which the store holds no record is written whole, as the file may hold anything of it.
        if (!isNew && archive.bytes() == saved->second[part])
            continue;
        begin();
        const std::string_view name = parts.roles()[part].name;
        if (m_cutting)
            add(Batch::KeepReplaced{id, name});
        // The role's row holds what a person reading the file looks for first.
        if (part == KeptParts::kOwnFieldsPart)
            add(Batch::PutRole{id, static_cast<std::int64_t>(role.account().id), m_listed->keep(role.name),
                               std::int64_t{role.career()}, std::int64_t{role.level()}});
        add(Batch::PutRolePart{id, name, m_listed->keep(archive.bytes())});
        saved->second[part] = archive.bytes();
        // What it replaced is kept beside it, of about the same size, in rows that lie together.
        // A role's new rows lie together; a row that replaces one may take a page of its own.
        m_pending.journal +=
            archive.bytes().size() * (m_cutting ? 2 : 1) + (isNew ? kRowInJournal / 64 : kRowInJournal);
        reached = true;
    }
    if (reached)
        m_pending.reached.push_back(&role);
    // Listing the fields reached them all again.
    StoreDoor::forgetChanges(role);
}

WorldWrite::WorkClock::time_point WorldWrite::WorkClock::now() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return time_point(std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec));
}

// The transaction is committed by the writer's thread. A change too large for the journal in one transaction is
// committed in several, between whole roles. That is safe, since no answer goes out until the last of them is in,
// and since the file is whole at every commit: each holds whole roles, the accounts before the roles of theirs, and
// what it replaced, which the next start puts back before it reads the world (WorldLoad); the world-wide state and the
// last id go in with the last. A kill between two of them so takes back the whole change, and nothing that a player
// saw confirmed.
void WorldWrite::commit() {
    add(Batch::Commit{});
    m_writing = false;
    m_committing = true;
}

bool WorldWrite::forgetUnfinished(sqlite::Database& database) {
    return database.execute("DELETE FROM unfinished_roles; DELETE FROM unfinished_parts;") &&
           database.execute(fmt::format("DELETE FROM world WHERE key = '{}'", kUnfinishedKey).c_str());
}

void WorldWrite::committed() {
    m_saved.accounts = m_pending.savedAccounts;
    // A cut is committed before the last id is written.
    if (m_pending.lastId != 0)
        m_saved.lastId = m_pending.lastId;
    if (m_pending.finishesCut)
        m_cutting = false;
    m_pending = {};
    m_committing = false;
    ++m_commits;
    m_journal.wrote(m_file);
}

// What the failed transaction wrote is looked at again, whole, by the next write. The writer's thread rolled it back.
WorldWrite::Written WorldWrite::abandon() {
    const std::optional<Thread::Ended> ended = m_thread->ended(m_transaction, {});
    // What the transaction held has waited since it began, which may be some steps ago.
    m_trouble.met(*ended->failure, m_pending.began);
    for (auto undo = m_pending.undo.rbegin(); undo != m_pending.undo.rend(); ++undo)
        *undo->first = std::move(undo->second);
    m_worldAgain = true;
    // The file holds pieces that the failed write did not drop, and may hold any of those that it wrote.
    for (const auto& [part, count] : m_pending.droppedPieces)
        m_saved.pieces[part].resize(std::max(m_saved.pieces[part].size(), count));
    for (const Pending::Piece& piece : m_pending.pieces) {
        if (piece.index < m_saved.pieces[piece.part].size())
            m_saved.pieces[piece.part][piece.index].reset();
        StoreDoor::markWorldPiece(*piece.feature, piece.index);
    }
    if (m_pending.shapeWritten)
        m_saved.shapeToWrite = true;
    // A cut change of which nothing is in yet begins again as it did.
    if (m_pending.startsCut)
        m_cutting = false;
    // The writer's record of a role that it wrote is forgotten rather than taken back part by part: a write of many
    // roles would otherwise keep a copy of each, and move them all each time their list grows.
    for (Role* role : m_pending.reached) {
        m_saved.roles.erase(role->id());
        m_wholeAgain.insert(role->id());
        m_toWrite.push_back(role);
    }
    m_pending = {};
    m_writing = m_committing = false;
    return Written::Failed;
}

} // namespace devserver
