#pragma once
// Copies of the database file in the backup folder: one a day at start-up, others on the user's
// request and before a database is replaced by a new one. Every copy is made with SQLite's online
// backup from a connection, so the database stays open while it is copied and a writer on another
// connection can never leave a torn copy behind. The folder is kept near a quota by deleting one
// older backup at a time.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "db/db_exceptions.h"

struct sqlite3;

namespace playdex {

class EBackupDatabaseException : public EDatabaseException {
  public:
    using EDatabaseException::EDatabaseException;
    std::string ClassName() const override { return "EBackupDatabaseException"; }
};

// Backup names carry the database file's name without its extension, whatever the file is called
// on disk, so the patterns below always find them.
inline constexpr std::string_view BackupBaseName = "Playdex(v70)";
inline constexpr std::string_view BackupExtension = ".abs";
// The date and time in a backup's name; the day name is always English.
inline constexpr std::string_view BackupTimeFormat = "yyyy-mm-dd ddd hhnnss";
inline constexpr std::string_view AllBackupsPattern = "Backup of Playdex*.abs";
// Plain backups, and labelled ones whose label ends in a space and six characters (the time in the
// label of a backup made before a database is replaced); other labelled backups are never pruned.
inline constexpr std::string_view PrunableBackupsPattern =
    "Backup of Playdex* taken at * ??????.abs";
// A backup is written under its final name with this added, and given its final name only once
// it is whole and on disk, so a name that ends in BackupExtension is never a partial copy.
inline constexpr std::string_view UnfinishedBackupSuffix = ".partial";
inline constexpr std::int64_t BackupQuota = 10485760;
inline constexpr std::size_t MinimumPrunableBackups = 5;

// Where and when a backup is made; the defaults are the program's backup folder and now.
struct TBackupOptions {
    std::filesystem::path folder;  // empty: Program().folders.backup
    TDateTime when;                // zero: Now()
};

// "Backup of Playdex(v70) taken at 2024-03-05 Tue 141502.abs", with " - " + label before the
// extension when there is a label. The label is made file-name safe and cut so that the name
// stays within 250 characters (and 250 bytes, the most a Linux file name can hold).
std::string BackupFileName(std::string_view label, TDateTime when);
// Matches the plain and the labelled backups made on the given day.
std::string TodaysBackupPattern(TDateTime today);

// Copies the main database of the open connection into the backup folder and checks the copy;
// the connection stays open and usable throughout. Gives the backup's path, or nothing (logged,
// no error) when the connection has no database file. Throws EBackupDatabaseException when the
// copy fails or does not pass SQLite's quick check; no partial file is left behind.
std::optional<std::filesystem::path> MakeBackup(sqlite3* connection, std::string_view label = {},
                                                const TBackupOptions& options = {});
// The same for a database file no connection has open: a connection is opened for the copy.
// Nothing is made (logged, no error) when the file does not exist.
std::optional<std::filesystem::path> MakeBackupOfFile(const std::filesystem::path& databaseFile,
                                                      std::string_view label = {},
                                                      const TBackupOptions& options = {});

// True when a plain or labelled backup dated on options.when (default today) is in the folder.
bool BackupMadeToday(const TBackupOptions& options = {});

// The daily backup, made before the database is opened. First what interrupted backups left in
// the folder is removed: unfinished copies, the journals SQLite kept beside them and the
// temporary files of a backup copied as a plain file, never a finished backup nor a file named
// otherwise. Then nothing more when a backup was made today; otherwise a plain backup, then
// pruning. Failures are logged and never thrown, so start-up goes on.
void BackupAtStartUp(const std::filesystem::path& databaseFile, const TBackupOptions& options = {});

// When the folder (default the program's backup folder) is over the quota, deletes one prunable
// backup from the middle of the older half, keeping at least MinimumPrunableBackups. Logs
// failures; never throws.
void PruneBackups(const std::filesystem::path& folder = {}, std::int64_t quota = BackupQuota);

// ---- file functions ----
// Patterns are a folder and a file name with the usual wildcards: "*" any run of characters, "?"
// exactly one. Letters match without regard to case, as the desktop's file lists did.

bool MatchesFilePattern(std::string_view name, std::string_view pattern);
// Names of the files matching the pattern, sorted by name; folders are left out.
std::vector<std::string> ListFiles(const std::filesystem::path& pattern);
// The same as full paths.
std::vector<std::filesystem::path> FilePaths(const std::filesystem::path& pattern);
std::string FileNameWithoutExtension(const std::filesystem::path& file);
int CountFiles(const std::filesystem::path& pattern);
// Size in bytes of the first file matching the pattern; -1 when none does.
std::int64_t FileSize(const std::filesystem::path& pattern);
// Total size of the files in the folder and, recursively, its subfolders; links are not followed.
std::int64_t FolderSize(const std::filesystem::path& folder);

}  // namespace playdex
