// The least of SQLite that the world store needs: a database and its prepared statements, each closed by its owner,
// and values only ever bound as parameters.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace devserver::sqlite {

class Statement {
public:
    Statement() = default;

    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, std::string_view text);
    Statement& bind(int index, std::span<const std::byte> blob);

    // True while there is a row; false when done. A failure ends the rows, and is logged unless it is the file's
    // (see Database::isFileTrouble).
    bool step();
    // Runs to the end and makes the statement ready for new parameters. False on a failure.
    bool run();
    bool failed() const { return m_failed; }

    std::int64_t integer(int column) const;
    std::string text(int column) const;
    std::span<const std::byte> blob(int column) const;

private:
    friend class Database;
    struct Finalize {
        void operator()(sqlite3_stmt* statement) const;
    };
    Statement(sqlite3* database, sqlite3_stmt* statement) : m_database(database), m_statement(statement) {}
    void reset();

    sqlite3* m_database = nullptr;
    std::unique_ptr<sqlite3_stmt, Finalize> m_statement;
    bool m_failed = false;
};

class Database {
public:
    // Null, with SQLite's reason in `error`, when the file cannot be opened or made. A symbolic link is not followed.
    static std::optional<Database> open(const std::string& file, std::string& error);

    // Null when the SQL does not compile, with the reason logged unless it is the file's.
    std::optional<Statement> prepare(std::string_view sql);
    // For statements without parameters and rows. False on a failure, with the reason logged unless it is the file's.
    bool execute(const char* sql);
    std::string lastError() const;
    // SQLite's extended result code of the last call that failed.
    int lastCode() const;
    // How long a statement waits for another connection's lock before it fails as busy.
    void setBusyTimeout(std::chrono::milliseconds wait);
    // Opened for reading only, since the file or its folder cannot be written.
    bool isReadOnly() const;
    bool inTransaction() const;
    // Leaves the file and its journal untouched when it closes, as one that is refused must be.
    void keepAsIs();

    // A failure of the file rather than of the SQL: held by another connection, a full disk, a file or folder that
    // cannot be written, or one that went away. Their owner reports those once, as they begin and end.
    static bool isFileTrouble(int code);
    enum class Trouble { Held, Full, ReadOnly, Other };
    // The last failure's kind, and the same for a person: "it is held by another program", "the disk is full".
    Trouble troubleKind() const;
    std::string trouble() const;

private:
    struct Close {
        void operator()(sqlite3* database) const;
    };
    explicit Database(sqlite3* database) : m_database(database) {}

    std::unique_ptr<sqlite3, Close> m_database;
};

} // namespace devserver::sqlite
