/*
 * Serves the configure page and the actions started from it, and the list of folders for
 * installation. The configure page is the common ground: refusals and notes are shown by filling
 * it first and then adding one message under a name of its own. Making a new database and
 * recounting the loans change data, so both turn away a request that was not posted.
 */
#include "pages/database_pages.h"

#include <filesystem>
#include <memory>

#include "base/folders.h"
#include "base/logging.h"
#include "base/program.h"
#include "db/backup.h"
#include "db/database.h"
#include "db/database_file.h"
#include "db/schema.h"
#include "domain/library_state.h"
#include "framework/context.h"

namespace playdex {

namespace fs = std::filesystem;

namespace {

// "10 Mb".
std::string QuotaText() {
    // Whole megabytes by integer division: 10,485,760 bytes give 10, and a part of a megabyte
    // would be dropped.
    return std::to_string(BackupQuota / (1024 * 1024)) + " Mb";
}

void ShowConfigurePage(TContext& context) {
    context.put("templateName", "configureDatabase");
    context.put("backupQuota", QuotaText());
}

}  // namespace

std::string TConfigureDatabaseAction::execute() {
    ShowConfigurePage(requireContext());
    return ActionStatus::Success;
}

// Two checks, each with its own message, come before anything is touched. Then the order matters:
// make the database, open it, clear the error count, reload the library state, and only then name
// the page of success.
std::string TCreateDatabaseAction::execute() {
    TContext& context = requireContext();
    if (!posted()) {
        ShowConfigurePage(context);
        context.put("createRefusal",
                    "A new database is made only from the form below. Nothing has been changed.");
        return ActionStatus::Input;
    }
    if (confirmed != "yes") {
        ShowConfigurePage(context);
        context.put("createRefusal",
                    "Please tick the box to confirm that the library's data is to be replaced "
                    "by a new, empty database. Nothing has been changed.");
        return ActionStatus::Input;
    }
    TSqliteDatabase& connection = Components().ABSDatabase;
    try {
        CreateDatabaseWithTables();
    } catch (...) {
        // The old file is still there, untouched: go on with it.
        if (!connection.IsOpen() && connection.FileExists()) connection.Open();
        // The failure still reaches the caller, so the steps below, which belong to a new
        // database, are not run for the old one.
        throw;
    }
    connection.Open();
    // The problems logged so far (and the warning that the old file was backed up) belong to
    // the database that was replaced, so the welcome page stops reporting them.
    ErrorCounter().reset();
    // Needs the connection opened above, because what the program holds in memory still describes
    // the replaced library.
    ReloadLibraryState();
    context.put("templateName", "databaseCreated");
    return ActionStatus::Success;
}

std::string TChangeDiskSpaceAction::execute() {
    TContext& context = requireContext();
    ShowConfigurePage(context);
    context.put("diskSpaceNote", "The space kept for backups is fixed at " + QuotaText() +
                                     " and cannot be changed. Nothing has been changed.");
    return ActionStatus::Success;
}

std::string TRecountKeptTablesAction::execute() {
    TContext& context = requireContext();
    ShowConfigurePage(context);
    // Being posted is enough here, with no box to tick: the counts are derived from the history
    // and can be made again.
    if (!posted()) {
        context.put("recountNote",
                    "The counts are made again only from the form below. Nothing has been changed.");
        return ActionStatus::Input;
    }
    RecountKeptTables(Components().ABSDatabase.Handle());
    // Read after the recount, so log and page give the new total over all years. In SQL the sum of
    // no rows is null; coalesce turns it into 0 for an empty library.
    const std::int64_t loans = CountOf("select coalesce(sum(NumLoans), 0) from LoansPerYear");
    Logger().info("Counted the loans per year again: " + std::to_string(loans) + " loans");
    context.put("recountNote", "The loans of each year were counted again from the history: " +
                                   std::to_string(loans) + " loans in all.");
    return ActionStatus::Success;
}

std::string TInstallAction::execute() {
    TContext& context = requireContext();
    context.put("templateName", "install");
    auto errors = std::make_unique<TStringList>();
    const TFolders& folders = Program().folders;
    // Pairs each context name with a pointer to the program's own path. A folder that is found is
    // put under that name; one that is not leaves the name unset and adds a line to the errors.
    const std::pair<const char*, const fs::path*> named[] = {
        {"databaseFolder", &folders.dataFiles},   {"backupFolder", &folders.backup},
        {"stockImageCache", &folders.dataImages}, {"appImagesFolder", &folders.programImages},
        {"userGuideFolder", &folders.userGuide},
    };
    for (const auto& [name, folder] : named) {
        std::error_code error;
        // With the error code argument a failed lookup does not throw but counts as not found, so
        // one unreadable folder cannot stop the others from being listed. A plain file of that
        // name counts as not found too.
        if (fs::is_directory(*folder, error))
            context.put(name, FolderText(*folder));
        else
            errors->add("Cannot create folder " + FolderText(*folder));
    }
    // The context takes the list over, so nothing can be added to it after this.
    context.putObject("errors", std::move(errors));
    return ActionStatus::Error;
}

}  // namespace playdex
