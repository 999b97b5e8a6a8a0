#include "db/backup.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <system_error>
#include <thread>

#include "base/file_names.h"
#include "base/folders.h"
#include "base/logging.h"
#include "base/program.h"
#include "base/text.h"
#include "db/database_files.h"
#include "db/sqlite_engine.h"

namespace playdex {

namespace fs = std::filesystem;

namespace {

// ---- UTF-8 ----

// The code point starting at `pos`, advancing `pos` past it. A byte that does not start a valid
// sequence is consumed alone and reported as invalid.
std::vector<char32_t> CodePoints(std::string_view text) {
    std::vector<char32_t> result;
    for (std::size_t pos = 0, length = 1; pos < text.size(); pos += length)
        result.push_back(DecodeUtf8(text, pos, length).value_or(0xFFFD));
    return result;
}

char32_t FoldAsciiCase(char32_t code) {
    return code >= 'A' && code <= 'Z' ? code + ('a' - 'A') : code;
}

bool Matches(const std::vector<char32_t>& name, const std::vector<char32_t>& pattern) {
    // Iterative wildcard match remembering the last "*" to fall back to.
    std::size_t n = 0, p = 0, starP = std::string::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == U'*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == U'?' || FoldAsciiCase(pattern[p]) == FoldAsciiCase(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::string::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == U'*') ++p;
    return p == pattern.size();
}

fs::path PatternFolder(const fs::path& pattern) {
    fs::path folder = pattern.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// ---- copying ----

fs::path ResolveFolder(const fs::path& folder) {
    return folder.empty() ? Program().folders.backup : folder;
}

TDateTime ResolveTime(TDateTime when) {
    return when.IsZero() ? Now() : when;
}

// Why a copy failed, in SQLite's words; turned into EBackupDatabaseException by the caller.
using TCopyFailure = TDatabaseFileFailure;

void Execute(sqlite3* connection, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(connection, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message != nullptr ? message : sqlite3_errmsg(connection);
        sqlite3_free(message);
        throw TCopyFailure{text};
    }
}

// Copies the main database of `source` page by page into an unfinished file beside `target`
// inside one read transaction, so writers on other connections cannot tear it; checks the copy,
// puts it on the disk and only then gives it the target's name, replacing any file of that name.
void CopyDatabase(sqlite3* source, const fs::path& target) {
    const fs::path partial = target.string() + std::string(UnfinishedBackupSuffix);
    RemoveDatabaseFiles(partial);
    try {
        {
            TOwnedConnection copy =
                OpenDatabaseFile(partial, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
            sqlite3_backup* backup = sqlite3_backup_init(copy.get(), "main", source, "main");
            if (backup == nullptr) throw TCopyFailure{sqlite3_errmsg(copy.get())};
            // All pages in one step: a writer that holds the database locked only delays it.
            int rc;
            for (int attempt = 0;; ++attempt) {
                rc = sqlite3_backup_step(backup, -1);
                bool locked = (rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED;
                if (rc == SQLITE_DONE || (rc != SQLITE_OK && !locked) || attempt >= 500) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            sqlite3_backup_finish(backup);
            if (rc != SQLITE_DONE) throw TCopyFailure{sqlite3_errstr(rc)};
            // A copy of a database in WAL mode would want a "-wal" file beside it; a backup is one
            // file on its own.
            Execute(copy.get(), "PRAGMA journal_mode=DELETE");
            sqlite3* raw = copy.release();
            if (sqlite3_close(raw) != SQLITE_OK) {
                std::string text = sqlite3_errmsg(raw);
                sqlite3_close_v2(raw);
                throw TCopyFailure{text};
            }
        }
        {
            TOwnedConnection check = OpenDatabaseFile(partial, SQLITE_OPEN_READWRITE);
            std::vector<std::string> rows = TextRows(check.get(), "PRAGMA quick_check");
            if (rows != std::vector<std::string>{"ok"})
                throw TCopyFailure{"the copy is damaged: " + (rows.empty() ? "" : rows.front())};
        }
        SyncFile(partial);
        std::error_code error;
        fs::rename(partial, target, error);
        if (error) throw TCopyFailure{error.message()};
        SyncFolder(target.parent_path());
    } catch (...) {
        RemoveDatabaseFiles(partial);
        throw;
    }
}

// Shared by both kinds of backup once the source is known to exist.
fs::path BackupFrom(sqlite3* source, const fs::path& sourceFile, std::string_view label,
                    const TBackupOptions& options) {
    const fs::path folder = ResolveFolder(options.folder);
    const fs::path target = folder / BackupFileName(label, ResolveTime(options.when));
    Logger().info("Making backup of database file:\r" + sourceFile.string() + "\rto\r" +
                  target.string());
    try {
        MakePrivateFolder(folder);
        CopyDatabase(source, target);
    } catch (const TCopyFailure& failure) {
        throw EBackupDatabaseException("Backup of your database failed: " + failure.text);
    } catch (const std::system_error& e) {
        throw EBackupDatabaseException("Backup of your database failed: " + e.code().message());
    }
    return target;
}

// What a backup that never finished leaves behind: its unfinished copy and the journal SQLite
// kept beside it, or the temporary file of a plain copy (CopyFileOver names it "." + the target's
// name + "." + six characters). A finished backup ends in BackupExtension, so no pattern here
// matches one.
std::vector<std::string> UnfinishedBackupPatterns() {
    const std::string unfinished = "Backup of Playdex* taken at *" + std::string(BackupExtension) +
                                   std::string(UnfinishedBackupSuffix);
    return {unfinished, unfinished + "-journal", unfinished + "-wal", unfinished + "-shm",
            ".Backup of Playdex* taken at *" + std::string(BackupExtension) + ".??????"};
}

void RemoveUnfinishedBackups(const fs::path& folder) {
    for (const std::string& pattern : UnfinishedBackupPatterns()) {
        for (const fs::path& file : FilePaths(folder / pattern)) {
            std::error_code error;
            // A link or anything else of that name is not one of ours.
            if (!fs::is_regular_file(fs::symlink_status(file, error))) continue;
            const bool removed = fs::remove(file, error);
            if (error)
                Logger().warn("Cannot remove what an interrupted backup left: " + file.string() +
                              ": " + error.message());
            else if (removed)
                Logger().info("Removed what an interrupted backup left: " +
                              file.filename().string());
        }
    }
}

bool ReportMissingSource(const fs::path& file) {
    std::error_code error;
    if (!file.empty() && fs::exists(file, error)) return false;
    Logger().info("Cannot make a backup of database because file does not exist: " + file.string());
    return true;
}

}  // namespace

std::string BackupFileName(std::string_view label, TDateTime when) {
    std::string name = "Backup of " + std::string(BackupBaseName) + " taken at " +
                       FormatDateTime(BackupTimeFormat, when);
    const std::string safe = FileNameSafeText(label);
    if (safe.empty()) return name + std::string(BackupExtension);
    name += " - ";
    constexpr std::size_t limit = 250;
    const std::size_t extension = BackupExtension.size();
    std::string_view kept = safe;
    if (CharacterCount(name) + CharacterCount(kept) + extension > limit)
        kept = Utf8Left(kept, limit - extension - CharacterCount(name));
    // Letters outside ASCII take more than one byte; the file system counts bytes.
    while (name.size() + kept.size() + extension > limit)
        kept = Utf8Left(kept, CharacterCount(kept) - 1);
    return name + std::string(kept) + std::string(BackupExtension);
}

std::string TodaysBackupPattern(TDateTime today) {
    return "Backup of Playdex* taken at " + FormatDateTime("yyyy-mm-dd", today) + " ??? ??????*" +
           std::string(BackupExtension);
}

std::optional<fs::path> MakeBackup(sqlite3* connection, std::string_view label,
                                   const TBackupOptions& options) {
    const char* name = connection != nullptr ? sqlite3_db_filename(connection, "main") : nullptr;
    const fs::path source = name != nullptr ? name : "";
    if (ReportMissingSource(source)) return std::nullopt;
    return BackupFrom(connection, source, label, options);
}

std::optional<fs::path> MakeBackupOfFile(const fs::path& databaseFile, std::string_view label,
                                         const TBackupOptions& options) {
    if (ReportMissingSource(databaseFile)) return std::nullopt;
    TOwnedConnection source;
    try {
        // Read-write without create: a read-only connection could not tidy away the "-wal" and
        // "-shm" files a database in WAL mode makes when it is opened.
        source = OpenDatabaseFile(databaseFile, SQLITE_OPEN_READWRITE);
    } catch (const TCopyFailure& failure) {
        throw EBackupDatabaseException("Backup of your database failed: " + failure.text);
    }
    return BackupFrom(source.get(), databaseFile, label, options);
}

bool BackupMadeToday(const TBackupOptions& options) {
    const fs::path pattern =
        ResolveFolder(options.folder) / TodaysBackupPattern(DateOf(ResolveTime(options.when)));
    const int count = CountFiles(pattern);
    Logger().debug(std::to_string(count) +
                   " backup file(s) were made today with name: " + pattern.string());
    return count > 0;
}

void BackupAtStartUp(const fs::path& databaseFile, const TBackupOptions& options) {
    const TBackupOptions resolved{ResolveFolder(options.folder), ResolveTime(options.when)};
    RemoveUnfinishedBackups(resolved.folder);
    if (BackupMadeToday(resolved)) {
        Logger().info("A backup has already been made today so I will not make another.");
        return;
    }
    try {
        MakeBackupOfFile(databaseFile, {}, resolved);
    } catch (const std::exception& e) {
        Logger().warn("Cannot make a backup of your database:");
        Logger().error(e);
    }
    try {
        PruneBackups(resolved.folder);
    } catch (const std::exception& e) {
        Logger().warn("Error deleting old backups");
        Logger().error(e);
    }
}

void PruneBackups(const fs::path& folder, std::int64_t quota) {
    const fs::path backups = ResolveFolder(folder);
    const std::int64_t size = FolderSize(backups);
    if (size <= quota) return;
    Logger().info("Size of backup folder is " + FormatByteSize(size) +
                  " which is larger than quota of " + FormatByteSize(quota));
    // Sorted by name is oldest first: the names begin with the date and time.
    const std::vector<fs::path> prunable = FilePaths(backups / PrunableBackupsPattern);
    const std::size_t count = prunable.size();
    if (count <= MinimumPrunableBackups) {
        Logger().info("Keeping minimum of 5 backups");
        return;
    }
    // The middle of the older half, so that the oldest and the newest backups both survive.
    const std::size_t position = count / 2 - 1;
    const fs::path& victim = prunable[position];
    try {
        std::error_code error;
        if (fs::remove(victim, error))
            Logger().info("Deleted backup " + std::to_string(position) + " of " +
                          std::to_string(count) +
                          " to save disk space: " + victim.filename().string());
        else
            Logger().warn("Could not delete backup file: " + victim.string());
    } catch (const std::exception& e) {
        Logger().warn("Could not delete backup: " + victim.string());
        Logger().error(e);
    }
}

// ---- file functions ----

bool MatchesFilePattern(std::string_view name, std::string_view pattern) {
    return Matches(CodePoints(name), CodePoints(pattern));
}

std::vector<std::string> ListFiles(const fs::path& pattern) {
    const std::vector<char32_t> wanted = CodePoints(pattern.filename().string());
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(PatternFolder(pattern), error), end; !error && it != end;
         it.increment(error)) {
        std::error_code statusError;
        if (it->is_directory(statusError)) continue;
        std::string name = it->path().filename().string();
        if (Matches(CodePoints(name), wanted)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<fs::path> FilePaths(const fs::path& pattern) {
    const fs::path folder = pattern.parent_path();
    std::vector<fs::path> paths;
    for (const std::string& name : ListFiles(pattern)) paths.push_back(folder / name);
    return paths;
}

std::string FileNameWithoutExtension(const fs::path& file) {
    return file.stem().string();
}

int CountFiles(const fs::path& pattern) {
    return static_cast<int>(ListFiles(pattern).size());
}

std::int64_t FileSize(const fs::path& pattern) {
    for (const fs::path& file : FilePaths(pattern)) {
        std::error_code error;
        const std::uintmax_t size = fs::file_size(file, error);
        if (!error) return static_cast<std::int64_t>(size);
    }
    return -1;
}

std::int64_t FolderSize(const fs::path& folder) {
    std::int64_t total = 0;
    std::error_code error;
    for (fs::recursive_directory_iterator
             it(folder, fs::directory_options::skip_permission_denied, error),
         end;
         !error && it != end; it.increment(error)) {
        std::error_code entryError;
        if (it->is_symlink(entryError) || !it->is_regular_file(entryError)) continue;
        const std::uintmax_t size = it->file_size(entryError);
        if (!entryError) total += static_cast<std::int64_t>(size);
    }
    return total;
}

}  // namespace playdex
