/*
 * Replaces the live database with a backup by way of a side file. RestoreBackup finds the backup
 * by name, copies it beside the database, checks the copy, backs up the current data, then closes
 * the connection, renames the copy into place and reopens. Until the rename the old data keeps its
 * name, so a step that fails earlier has only the copy to clear away. The helpers throw TRefusal
 * with a short reason, which RestoreBackup wraps in a full message for the user.
 */
#include "db/restore.h"

#include <sqlite3.h>

#include <memory>
#include <system_error>
#include <vector>

#include "base/logging.h"
#include "base/program.h"
#include "db/database_files.h"
#include "db/schema.h"
#include "db/sqlite_engine.h"

namespace playdex {

namespace fs = std::filesystem;

namespace {

// What stopped a restore, in words for the person who asked for it.
using TRefusal = TDatabaseFileFailure;

// With SQLITE_OPEN_NOFOLLOW SQLite refuses a path that is a symbolic link, for the backup and the
// copy alike.
TOwnedConnection OpenFile(const fs::path& file, int flags) {
    return OpenDatabaseFile(file, flags | SQLITE_OPEN_NOFOLLOW);
}

// Copies the backup page by page into `copy`, read-only on the backup's side, so a backup that is
// not a database at all is found out here.
void CopyBackup(const fs::path& backup, const fs::path& copy) {
    TOwnedConnection source = OpenFile(backup, SQLITE_OPEN_READONLY);
    TOwnedConnection target = OpenFile(copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3_backup* step = sqlite3_backup_init(target.get(), "main", source.get(), "main");
    if (step == nullptr) throw TRefusal{sqlite3_errmsg(target.get())};
    // A page count of -1 copies everything in one step, so any result but SQLITE_DONE, a busy or
    // locked source included, is a refusal.
    const int rc = sqlite3_backup_step(step, -1);
    sqlite3_backup_finish(step);
    if (rc != SQLITE_DONE) throw TRefusal{sqlite3_errstr(rc)};
    // The database takes the copy's place as one file; the program's connection turns WAL on.
    TextRows(target.get(), "PRAGMA journal_mode=DELETE");
    // Ownership is given up so that the result of closing can be seen. When sqlite3_close refuses,
    // the handle is still valid: its message is read first, then sqlite3_close_v2 disposes of it.
    sqlite3* raw = target.release();
    if (sqlite3_close(raw) != SQLITE_OK) {
        std::string text = sqlite3_errmsg(raw);
        sqlite3_close_v2(raw);
        throw TRefusal{text};
    }
}

// A copy fit to become the database: sound page by page and holding every table.
void CheckCopy(const fs::path& copy) {
    TOwnedConnection check = OpenFile(copy, SQLITE_OPEN_READONLY);
    const std::vector<std::string> rows = TextRows(check.get(), "PRAGMA integrity_check");
    // A sound database answers with the single row "ok". Otherwise the rows describe problems, and
    // the first is enough for the message.
    if (rows != std::vector<std::string>{"ok"})
        throw TRefusal{"it is damaged (" + (rows.empty() ? std::string() : rows.front()) + ")"};
    const std::vector<std::string> missing = MissingTables(check.get());
    if (!missing.empty()) {
        std::string names;
        for (const auto& table : missing) names += (names.empty() ? "" : ", ") + table;
        throw TRefusal{"it lacks these tables: " + names};
    }
}

fs::path BackupFolder(const TBackupOptions& options) {
    return options.folder.empty() ? Program().folders.backup : options.folder;
}

bool IsDigits(std::string_view text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    // Empty text is refused too, since std::stoi would throw on it.
    return !text.empty();
}

}  // namespace

std::string BeforeRestoreLabel(TDateTime when) {
    return "before restore " + FormatDateTime("hhnnss", when);
}

bool IsBackupFileName(std::string_view name) {
    if (name.empty() || name.size() > 255) return false;
    if (name.find_first_of("/\\") != std::string_view::npos) return false;
    if (name.find('\0') != std::string_view::npos) return false;
    return MatchesFilePattern(name, AllBackupsPattern);
}

std::optional<fs::path> FindBackup(std::string_view name, const fs::path& folder) {
    if (!IsBackupFileName(name)) return std::nullopt;
    const fs::path file = (folder.empty() ? Program().folders.backup : folder) / fs::path(name);
    // The error code needs no test: a failed status is not that of a regular file, so it also
    // gives nothing.
    std::error_code error;
    // A link of a backup's name could lead anywhere: only a plain file is a backup.
    if (!fs::is_regular_file(fs::symlink_status(file, error))) return std::nullopt;
    return file;
}

std::optional<TDateTime> BackupTakenAt(std::string_view name) {
    constexpr std::string_view marker = " taken at ";
    const auto at = name.find(marker);
    if (at == std::string_view::npos) return std::nullopt;
    // For "2024-03-05 Tue 141502" the year starts at 0, the month at 5, the day at 8 and the time
    // at 15. The day name at 11 is not compared with the date, and text after the 21 characters is
    // ignored.
    const std::string_view stamp = name.substr(at + marker.size(), 21);  // yyyy-mm-dd ddd hhnnss
    if (stamp.size() < 21 || stamp[4] != '-' || stamp[7] != '-' || stamp[10] != ' ' ||
        stamp[14] != ' ')
        return std::nullopt;
    const std::string_view year = stamp.substr(0, 4), month = stamp.substr(5, 2),
                           day = stamp.substr(8, 2), time = stamp.substr(15, 6);
    if (!IsDigits(year) || !IsDigits(month) || !IsDigits(day) || !IsDigits(time))
        return std::nullopt;
    TDateTime date, clock;
    // Digits alone do not make a date, so values such as month 13 are left to the encoders to turn
    // down.
    if (!TryEncodeDate(std::stoi(std::string(year)), std::stoi(std::string(month)),
                       std::stoi(std::string(day)), date) ||
        !TryEncodeTime(std::stoi(std::string(time.substr(0, 2))),
                       std::stoi(std::string(time.substr(2, 2))),
                       std::stoi(std::string(time.substr(4, 2))), 0, clock))
        return std::nullopt;
    return ComposeDateTime(date, clock);
}

fs::path RestoreBackup(TSqliteDatabase& connection, std::string_view backupName,
                       const TBackupOptions& options) {
    const std::string shown(backupName);
    const std::optional<fs::path> backup = FindBackup(backupName, BackupFolder(options));
    if (!backup)
        throw ERestoreBackupException("There is no backup named \"" + shown +
                                      "\" to restore. Your data has not been changed.");
    const fs::path database = connection.FileName();
    // The copy lies in the database's own folder, because a rename cannot move a file to another
    // file system.
    const fs::path copy = database.string() + ".restoring";
    Logger().info("Restoring the backup \"" + shown + "\" over " + database.string());

    std::error_code error;
    // The link itself is examined, not its target, so a link in this place counts as an obstacle.
    // A plain file is taken for the remains of an earlier attempt and removed.
    const fs::file_status status = fs::symlink_status(copy, error);
    if (fs::exists(status) && !fs::is_regular_file(status))
        throw ERestoreBackupException("Cannot restore a backup: " + copy.string() +
                                      " is in the way. Your data has not been changed.");
    RemoveDatabaseFiles(copy);
    try {
        CopyBackup(*backup, copy);
        CheckCopy(copy);
    } catch (const TRefusal& refusal) {
        RemoveDatabaseFiles(copy);
        throw ERestoreBackupException("The backup \"" + shown + "\" cannot be restored: " +
                                      refusal.text + ". Your data has not been changed.");
    }

    std::optional<fs::path> before;
    try {
        // This comes after the checks, so a backup that is refused does not leave an extra backup
        // of the current data behind.
        const std::string label = BeforeRestoreLabel(options.when.IsZero() ? Now() : options.when);
        before = connection.IsOpen() ? MakeBackup(connection.Handle(), label, options)
                                     : MakeBackupOfFile(database, label, options);
    } catch (const std::exception&) {
        RemoveDatabaseFiles(copy);
        throw ERestoreBackupException(
            "The backup was not restored because your current data could not be backed up "
            "first. Your data has not been changed.",
            std::current_exception());
    }

    try {
        // A failed sync is only logged and the restore goes on, since the copy has already been
        // checked.
        SyncFile(copy);
    } catch (const TDatabaseFileFailure& failure) {
        Logger().warn("Could not put the restored copy on the disk: " + failure.text);
    }
    // The order matters: the connection lets go of its files, then the old journals go, then the
    // rename. A journal left beside the restored file could be applied by SQLite to data it does
    // not belong to.
    connection.Close();
    RemoveJournalFiles(database);
    fs::rename(copy, database, error);
    // The old file still has its name here, so reopening puts the program back on its former data.
    if (error) {
        RemoveDatabaseFiles(copy);
        connection.Open();
        throw ERestoreBackupException("The backup could not take the place of your database (" +
                                      error.message() + "). Your data has not been changed.");
    }
    SyncFolder(database.parent_path());
    connection.Open();
    // CheckCopy asks only for the schema's tables, so an older backup may lack indexes or kept
    // tables; they are added now that the connection is open again.
    AddMissingIndexes(connection.Handle());
    AddMissingKeptTables(connection.Handle());
    Logger().info("Restored the backup \"" + shown + "\"; the data it replaced is in " +
                  (before ? before->string() : std::string("no backup (there was no file)")));
    // The path is empty when there was no database file to back up.
    return before.value_or(fs::path());
}

}  // namespace playdex
