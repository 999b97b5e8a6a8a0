#pragma once
// The backup page: where the database and its backups are, a backup made on request under a
// label of the user's choosing, the list of backups with a way to restore each, and how big the
// database is. Restoring asks first and runs only from the posted confirmation.
#include <cstdint>
#include <string>

#include "base/property_registry.h"
#include "framework/actions.h"

namespace playdex {

class TContext;

// The largest database file that fits on an empty 1.44Mb floppy is one byte smaller.
inline constexpr std::int64_t FloppyCapacity = 1509949;

class TBackupAction : public TActionWithContext {
  public:
    // Made file-name safe before it names the backup; the page shows it so.
    std::string checkpointLabel;

    template <class Self>
    static void publishProperties(TPropertyBuilder<Self>& builder) {
        builder.Field("checkpointLabel", &Self::checkpointLabel, true);
    }

    std::string execute() override;
};

// Asks before a backup replaces the library's data, and replaces it when the confirmation is
// posted: the current data is backed up first and the program goes on with the restored data.
class TRestoreBackupAction : public TActionWithContext {
  public:
    // The backup's file name as the backup page lists it.
    std::string backup;
    // "yes" from the confirmation form.
    std::string confirmed;

    template <class Self>
    static void publishProperties(TPropertyBuilder<Self>& builder) {
        builder.Field("backup", &Self::backup, true).Field("confirmed", &Self::confirmed, true);
    }

    std::string execute() override;
};

// The folders a volunteer may want to copy elsewhere, each path ending with a separator, and a
// link that opens each: "applicationDataFolder", "databaseFolder", "backupFolder",
// "stockImageFolder" and the same names with "URL" in place of "Folder".
void putFolders(TContext& context);

// "Your database size is ..." with whether it fits on a floppy, and how small compression would
// make it when it does not; empty for a size of 0 or less.
std::string DatabaseSizeReport(std::int64_t size);

}  // namespace playdex
