/*
 * Wraps SQLite's handles and turns its result codes into booleans, optionals and a flag. A
 * statement is prepared by the database, bound, then stepped row by row or run to its end; a
 * failed bind or step sets its flag, which stops further steps until a reset. Failures of the file
 * itself are not logged here but left to the caller, who can ask the database for their kind and
 * wording. That answer comes from the connection's last error, so it must be asked before another
 * call on the connection replaces it.
 */
#include "devserver/core/Sqlite.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <fmt/core.h>
#include <sqlite3.h>

namespace devserver::sqlite {

void Statement::Finalize::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

void Database::Close::operator()(sqlite3* database) const {
    // Statements must be destroyed before their database: sqlite3_close refuses, and leaves the
    // connection open, while one is not finalized.
    sqlite3_close(database);
}

Statement& Statement::bind(int index, std::int64_t value) {
    // Only noted here so that calls can be chained; step() then returns false without running the
    // SQL.
    if (sqlite3_bind_int64(m_statement.get(), index, value) != SQLITE_OK)
        m_failed = true;
    return *this;
}

Statement& Statement::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer need not outlive this
    // call.
    if (sqlite3_bind_text64(m_statement.get(), index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) !=
        SQLITE_OK)
        m_failed = true;
    return *this;
}

Statement& Statement::bind(int index, std::span<const std::byte> blob) {
    // A null pointer would bind NULL rather than an empty blob.
    static constexpr std::byte kNothing{};
    const void* data = blob.empty() ? &kNothing : blob.data();
    if (sqlite3_bind_blob64(m_statement.get(), index, data, blob.size(), SQLITE_TRANSIENT) != SQLITE_OK)
        m_failed = true;
    return *this;
}

bool Statement::step() {
    if (m_failed)
        return false;
    const int result = sqlite3_step(m_statement.get());
    if (result == SQLITE_ROW)
        return true;
    if (result != SQLITE_DONE) {
        if (!Database::isFileTrouble(sqlite3_extended_errcode(m_database)))
            engine::logError("world store: {}", sqlite3_errmsg(m_database));
        m_failed = true;
    }
    return false;
}

bool Statement::run() {
    while (step()) {
    }
    // step() returns false both at the end and on a failure, so the flag tells them apart; it is
    // read before reset() clears it.
    const bool succeeded = !m_failed;
    reset();
    return succeeded;
}

void Statement::reset() {
    sqlite3_reset(m_statement.get());
    // sqlite3_reset keeps the bound values, so without this a parameter left unbound next time
    // would carry the old one.
    sqlite3_clear_bindings(m_statement.get());
    m_failed = false;
}

std::int64_t Statement::integer(int column) const {
    return sqlite3_column_int64(m_statement.get(), column);
}

std::string Statement::text(int column) const {
    const auto* chars = sqlite3_column_text(m_statement.get(), column);
    // A NULL column reads as an empty string. The length is asked after the text, because fetching
    // the text may convert the value and change its size.
    return chars ? std::string(reinterpret_cast<const char*>(chars),
                               static_cast<std::size_t>(sqlite3_column_bytes(m_statement.get(), column)))
                 : std::string();
}

// The span points into SQLite's own memory: copy the bytes before the next step or reset of this
// statement. NULL and an empty blob both give an empty span.
std::span<const std::byte> Statement::blob(int column) const {
    const void* data = sqlite3_column_blob(m_statement.get(), column);
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(m_statement.get(), column));
    return data ? std::span(static_cast<const std::byte*>(data), size) : std::span<const std::byte>();
}

std::optional<Database> Database::open(const std::string& file, std::string& error) {
    sqlite3* handle = nullptr;
    const int result = sqlite3_open_v2(file.c_str(), &handle,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    // Owned before the result is checked, because a failed open usually still yields a handle that
    // must be closed.
    Database database(handle);
    if (result != SQLITE_OK) {
        // There is no handle to ask when SQLite could not allocate one, so the text then comes
        // from the code alone.
        error = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(result);
        return std::nullopt;
    }
    sqlite3_extended_result_codes(handle, 1);
    return database;
}

std::optional<Statement> Database::prepare(std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_database.get(), sql.data(), static_cast<int>(sql.size()), &statement, nullptr) !=
        SQLITE_OK) {
        if (!isFileTrouble(lastCode()))
            engine::logError("world store: {}", lastError());
        sqlite3_finalize(statement);
        return std::nullopt;
    }
    return Statement(m_database.get(), statement);
}

bool Database::execute(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(m_database.get(), sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    if (!isFileTrouble(lastCode()))
        engine::logError("world store: {}", message ? message : lastError());
    // Allocated by SQLite, which must also free it; null is allowed.
    sqlite3_free(message);
    return false;
}

void Database::keepAsIs() {
    // Otherwise, closing the last connection to a database in WAL mode would copy the journal into
    // the file and delete it.
    sqlite3_db_config(m_database.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

std::string Database::lastError() const {
    return sqlite3_errmsg(m_database.get());
}

int Database::lastCode() const {
    return sqlite3_extended_errcode(m_database.get());
}

void Database::setBusyTimeout(std::chrono::milliseconds wait) {
    sqlite3_busy_timeout(m_database.get(), static_cast<int>(wait.count()));
}

bool Database::isReadOnly() const {
    return sqlite3_db_readonly(m_database.get(), "main") == 1;
}

bool Database::inTransaction() const {
    // Autocommit is off from BEGIN until the commit or rollback, including a rollback that SQLite
    // makes by itself after some errors.
    return sqlite3_get_autocommit(m_database.get()) == 0;
}

bool Database::isFileTrouble(int code) {
    // The low byte of an extended code is its primary code: SQLITE_IOERR_WRITE, 778, gives 10,
    // SQLITE_IOERR.
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM: return true;
    default: return false;
    }
}

Database::Trouble Database::troubleKind() const {
    const int code = lastCode() & 0xff;
    // Settled by SQLite's code before the system's error number is consulted, so a lock is
    // reported as held whatever that number says.
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
        return Trouble::Held;
    // A file that may grow no further fails as a write, not as a full disk; one refused by its rights or flags, as an
    // error of the disk.
    const int error = sqlite3_system_errno(m_database.get());
    // A failed write with ENOSPC arrives as SQLITE_IOERR, so the code alone would not show that
    // the disk is full.
    if (code == SQLITE_FULL || error == ENOSPC || error == EDQUOT || error == EFBIG)
        return Trouble::Full;
    if (code == SQLITE_READONLY || code == SQLITE_PERM || error == EPERM || error == EACCES || error == EROFS)
        return Trouble::ReadOnly;
    return Trouble::Other;
}

std::string Database::trouble() const {
    switch (troubleKind()) {
    case Trouble::Held: return "it is held by another program";
    case Trouble::Full: return "the disk is full";
    case Trouble::ReadOnly: return "the file or its folder cannot be written";
    case Trouble::Other: break;
    }
    return fmt::format("the disk reports an error ({})", lastError());
}

} // namespace devserver::sqlite
