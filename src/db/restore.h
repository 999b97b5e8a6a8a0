#pragma once
// Putting a backup back in place of the program's database while the program runs: the chosen
// backup is copied beside the database, checked, and only then takes the database's name, after
// the current data has itself been backed up. A backup is chosen by its name as the backup page
// lists it, never by a path.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/date_time.h"
#include "db/backup.h"
#include "db/db_exceptions.h"

namespace playdex {

class TSqliteDatabase;

class ERestoreBackupException : public EDatabaseException {
  public:
    using EDatabaseException::EDatabaseException;
    std::string ClassName() const override { return "ERestoreBackupException"; }
};

// The label of the backup made of the current data just before a backup replaces it: the words
// and the time ("before restore 141502"), which makes it one that pruning may delete in time.
std::string BeforeRestoreLabel(TDateTime when);

// A bare file name (no folder, no separator) of the kind the backup page lists.
bool IsBackupFileName(std::string_view name);
// The path of the backup of that name in the folder (default the program's backup folder) when
// the name is a backup's name and a plain file of that name is there; nothing otherwise.
std::optional<std::filesystem::path> FindBackup(std::string_view name,
                                                const std::filesystem::path& folder = {});
// When the backup was taken, read from its name ("... taken at 2024-03-05 Tue 141502...");
// nothing when the name does not say.
std::optional<TDateTime> BackupTakenAt(std::string_view name);

// Replaces the connection's database file by the named backup and leaves the connection open on
// it. The backup is copied to a file beside the database and must pass SQLite's integrity check
// and hold every table; then the current database is backed up (label BeforeRestoreLabel) and
// the checked copy is renamed over it while the connection is closed. Gives the path of the
// backup of the replaced data. Raises ERestoreBackupException, with the current data untouched,
// when the name is not a listed backup, the backup fails its checks or the current data cannot
// be backed up.
std::filesystem::path RestoreBackup(TSqliteDatabase& connection, std::string_view backupName,
                                    const TBackupOptions& options = {});

}  // namespace playdex
