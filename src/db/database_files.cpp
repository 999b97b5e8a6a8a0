/*
 * Gives work on whole database files its own SQLite connections, and removes files or flushes them
 * to disk. A connection is opened into an owning pointer that closes it, and is then lent as a raw
 * pointer to run a statement. Failed opens, statements and file syncs are thrown as text, while
 * removals and folder syncs stay silent.
 */
#include "db/database_files.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "db/sqlite_engine.h"

namespace playdex {

namespace fs = std::filesystem;

// With statements still unfinalised, close_v2 puts off the real closing until the last one is
// finalised.
void TConnectionCloser::operator()(sqlite3* connection) const {
    sqlite3_close_v2(connection);
}

TOwnedConnection OpenDatabaseFile(const fs::path& file, int flags) {
    if (flags & SQLITE_OPEN_CREATE) ReserveDatabaseFile(file);
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    // SQLite usually gives a handle even when opening fails, so it is owned before the result is
    // checked; the throw copies the message before the handle is closed.
    TOwnedConnection connection(raw);
    if (rc != SQLITE_OK)
        throw TDatabaseFileFailure{raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)};
    sqlite3_extended_result_codes(raw, 1);
    // Waits up to 5000 ms for another connection's lock before reporting busy.
    sqlite3_busy_timeout(raw, 5000);
    return connection;
}

std::vector<std::string> TextRows(sqlite3* connection, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(connection, sql, -1, &raw, nullptr) != SQLITE_OK)
        throw TDatabaseFileFailure{sqlite3_errmsg(connection)};
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
    std::vector<std::string> rows;
    int rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        // SQLite's text lasts only until the next step, so it is copied into the row; NULL becomes
        // "".
        const unsigned char* text = sqlite3_column_text(raw, 0);
        rows.emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "");
    }
    if (rc != SQLITE_DONE) throw TDatabaseFileFailure{sqlite3_errmsg(connection)};
    return rows;
}

namespace {
void RemoveFileOrLink(const fs::path& path) {
    std::error_code ignored;
    // Links are not followed here: a link to a folder is removed, while a real folder stays.
    const fs::file_status status = fs::symlink_status(path, ignored);
    if (fs::is_regular_file(status) || fs::is_symlink(status)) fs::remove(path, ignored);
}
}  // namespace

void RemoveJournalFiles(const fs::path& file) {
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        RemoveFileOrLink(fs::path(file.string() + suffix));
}

void RemoveDatabaseFiles(const fs::path& file) {
    RemoveFileOrLink(file);
    RemoveJournalFiles(file);
}

void SyncFile(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw TDatabaseFileFailure{std::system_category().message(errno)};
    const bool synced = ::fsync(fd) == 0;
    // Kept before close, which may overwrite errno.
    const int error = errno;
    ::close(fd);
    if (!synced) throw TDatabaseFileFailure{std::system_category().message(error)};
}

void SyncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace playdex
