// Where the development server keeps its world between runs: an SQLite file with the accounts, the roles and what
// every feature keeps (see Archive). The world is built afresh at each start and what the file holds is laid over it;
// after each step, what changed is handed to the writer's thread, which writes it in one transaction, so that a kill
// loses at most the steps in flight. The step does not wait for it: what the server told its clients in the step waits
// until a later step hears that the commit is in. A change too large for one step's share is listed over several in
// the same transaction, and what the server told meanwhile waits for all of it. One too large for the journal is
// committed in several transactions, with what it replaced, which the next start puts back if a kill left only a part
// of it. The cost of a step follows the roles that were touched, not the world.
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
//
// The store owns and steps its units, each with one job: the file (WorldFile), what is told of it (WorldTrouble), how
// the world is cut into kept parts (KeptParts), bringing a kept world back (WorldLoad), writing what changed
// (WorldWrite) and copying the journal into the file (WorldJournal).
#pragma once

#include "devserver/core/KeptParts.h"
#include "devserver/core/WorldFile.h"
#include "devserver/core/WorldJournal.h"
#include "devserver/core/WorldTrouble.h"
#include "devserver/core/WorldWrite.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace devserver {

class Server;
struct ServerOptions;

class Store {
public:
    // In bytes: the journal may grow to this before the writes wait for it to be copied, and begin it again.
    static constexpr std::uintmax_t kJournalLimit = WorldJournal::kLimit;

    // Null, with the reason logged and noticed, when the world there cannot be used or made.
    static std::unique_ptr<Store> open(const std::filesystem::path& file, const ServerOptions& options);
    ~Store();

    // The file itself, where the name given was a link to it.
    const std::filesystem::path& file() const { return m_world.file(); }
    // Where a refused file went, if one was.
    const std::optional<std::filesystem::path>& refusedFile() const { return m_world.refusedFile(); }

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
    bool isKeeping() const { return !m_trouble.isFailing(); }
    // What the server answers its clients waits, until what it answers is in the file: what was told in a step goes
    // once the steps kept reach its number. A step hands what changed to the writer's thread and goes on, and a later
    // one hears that it is in.
    std::uint64_t steps() const { return m_steps; }
    std::uint64_t keptSteps() const { return m_keptUpTo; }
    // For tests, as a slow disk would: while held, no commit ends.
    void holdCommits(bool held) { m_writer->holdCommits(held); }
    // Why they wait, for a person: the cause of the latest failed write, in the words that the game and the players
    // were given for it. Empty while the file takes what changes.
    std::string trouble() const { return m_trouble.cause(); }
    // How many transactions have reached the file since the start: none in a step in which nothing changed.
    std::size_t commits() const { return m_writer ? m_writer->commits() : 0; }

private:
    Store(std::filesystem::path file, const ServerOptions& options);
    // The file is set up for writing, and the writer made for it.
    bool prepare();

    WorldTrouble m_trouble;
    WorldFile m_world;
    std::optional<KeptParts> m_parts; // once attached
    std::unique_ptr<WorldWrite> m_writer;
    bool m_behind = false;
    std::uint64_t m_steps = 0;              // that saved
    std::uint64_t m_keptUpTo = 0;           // what every step up to this one changed is in the file
    std::optional<std::uint64_t> m_sentFor; // the step up to which the commit in flight keeps all
    // Last, so that it stops before the rest goes.
    WorldJournal m_journal;
};

} // namespace devserver
