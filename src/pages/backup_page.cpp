/*
 * Fills the context for two page actions: one makes and lists backups, the other puts a chosen
 * backup back. Each names a template and returns a status word, and the page is drawn from what
 * was put. The links in the list carry a file name to the restore action, which looks it up again
 * before doing anything with it. Restoring takes two requests: the first ends with the question,
 * and the second, posted with "yes", replaces the data and reloads the library state.
 */
#include "pages/backup_page.h"

#include <exception>
#include <filesystem>
#include <memory>

#include "base/date_time.h"
#include "base/file_names.h"
#include "base/folders.h"
#include "base/html_escape.h"
#include "base/logging.h"
#include "base/program.h"
#include "db/backup.h"
#include "db/database.h"
#include "db/database_file.h"
#include "db/restore.h"
#include "domain/library_state.h"
#include "framework/context.h"
#include "framework/url.h"

namespace playdex {

namespace fs = std::filesystem;

namespace {

// The tool's name, a link to it when the settings name its address.
std::string CompressionToolLink() {
    const std::string address = OutsideAddresses().CompressionTool;
    if (address.empty()) return "WinZip";
    return "<a href=\"" + HTMLEscape(address) + "\">WinZip</a>";
}

// Each backup with its restore link; the names are file-name safe but still escaped.
std::unique_ptr<TStringList> BackupList() {
    auto list = std::make_unique<TStringList>();
    for (const std::string& name : ListFiles(Program().folders.backup / AllBackupsPattern)) {
        // makeURL takes names and values in turn. The finished address is escaped as a whole
        // because it stands inside a quoted attribute.
        list->add(HTMLEscape(name) + " <a class=\"restore\" href=\"" +
                  HTMLEscape(makeURL("restoreBackup", {"backup", name})) + "\">Restore</a>");
    }
    return list;
}

// The size is an extra on the page: a file that cannot be measured costs a warning in the log and
// leaves "sizeReport" out, and the rest of the page is still shown.
void PutSizeReport(TContext& context) {
    try {
        const std::string report = DatabaseSizeReport(FileSize(DatabaseFileName()));
        if (!report.empty()) context.put("sizeReport", report);
    } catch (const std::exception& e) {
        Logger().warn(std::string("Could not check size of database file during backup: ") +
                      e.what());
    }
}

}  // namespace

void putFolders(TContext& context) {
    const TFolders& folders = Program().folders;
    // The rows hold references into the program's folders, so no path is copied. A new folder
    // needs one row with its two context names.
    const struct {
        const char* text;
        const char* link;
        const fs::path& folder;
    } named[] = {
        {"applicationDataFolder", "applicationDataURL", folders.home},
        {"databaseFolder", "databaseFolderURL", folders.dataFiles},
        {"backupFolder", "backupFolderURL", folders.backup},
        {"stockImageFolder", "stockImageFolderURL", folders.dataImages},
    };
    for (const auto& [text, link, folder] : named) {
        context.put(text, FolderText(folder));
        context.put(link, FolderLink(folder));
    }
}

std::string DatabaseSizeReport(std::int64_t size) {
    if (size <= 0) return {};
    std::string report = "Your database size is " + FormatByteSize(size);
    if (size < FloppyCapacity) return report + " which should fit on an empty 1.44Mb floppy";
    report += " which will not fit on a 1.44Mb floppy.";
    // Compression is reckoned at a quarter of the size. A file of 4,000,000 bytes gives 1,000,000,
    // below FloppyCapacity, so the tool is suggested; one of 8,000,000 gives 2,000,000 and the
    // report stops after saying that it will not fit.
    const std::int64_t compressed = size / 4;
    if (compressed < FloppyCapacity)
        report += " However if you use an application such as " + CompressionToolLink() +
                  " then the file can compressed down to " + FormatByteSize(compressed) +
                  " and this will fit onto a diskette.";
    return report;
}

std::string TBackupAction::execute() {
    TContext& context = requireContext();
    checkpointLabel = FileNameSafeText(checkpointLabel);
    // The test comes after the cleaning, so a label with nothing left in it makes no backup and
    // the page is merely shown.
    if (!checkpointLabel.empty()) {
        const TSqliteDatabase& connection = Components().ABSDatabase;
        // An open database is copied through its own connection; the file is copied directly only
        // when no connection is open.
        const std::optional<fs::path> made =
            connection.IsOpen() ? MakeBackup(connection.Handle(), checkpointLabel)
                                : MakeBackupOfFile(DatabaseFileName(), checkpointLabel);
        if (made) context.put("backupFilename", made->filename().string());
    }
    context.put("templateName", "backup");
    putFolders(context);
    // Listed after the backup step, as is the folder size below, so both describe the folder as
    // that step left it.
    context.putObject("listOfBackupFiles", BackupList());
    // Markup of the page's own around the file name; the folder is escaped like any text.
    context.put("databaseFilename", HTMLEscape(FolderText(Program().folders.dataFiles)) + "<b>" +
                                        HTMLEscape(DatabaseFileBaseName) + "</b>");
    context.put("sizeOfBackupFolder", FormatByteSize(FolderSize(Program().folders.backup)));
    PutSizeReport(context);
    return ActionStatus::Success;
}

std::string TRestoreBackupAction::execute() {
    TContext& context = requireContext();
    context.put("templateName", "restoreBackup");
    // Checked on both requests, so a name that matches no backup gets neither the question nor a
    // restore.
    if (!FindBackup(backup)) {
        context.put("refusal", "There is no backup named \"" + backup +
                                   "\" to restore. Choose one from the list on the backup page.");
        return ActionStatus::Input;
    }
    const std::optional<TDateTime> taken = BackupTakenAt(backup);
    context.put("backupDate", taken ? FormatDateTime("dddd d mmmm yyyy \"at\" hh:nn", *taken)
                                    : std::string("an unknown date"));
    // Both conditions are needed: a plain link with confirmed=yes still only asks. Input here
    // means that the question is shown, with no "refusal" put.
    if (!posted() || confirmed != "yes") return ActionStatus::Input;

    try {
        // The returned path is the backup of the data being replaced; its name goes on the page so
        // that the user can find the way back. Only ERestoreBackupException becomes a message on
        // the question page, and other exceptions pass to the caller.
        const fs::path before = RestoreBackup(Components().ABSDatabase, backup);
        context.put("beforeRestore", before.filename().string());
    } catch (const ERestoreBackupException& e) {
        Logger().warn(e.what());
        context.put("refusal", e.Text());
        return ActionStatus::Input;
    }
    // The program goes on with the restored data: what it read at start-up is read again.
    ReloadLibraryState();
    // Replaces the template name put at the top, which stays in force for every earlier return.
    context.put("templateName", "backupRestored");
    return ActionStatus::Success;
}

}  // namespace playdex
