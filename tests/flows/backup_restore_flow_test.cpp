// Backing up and restoring through the real program: a labelled backup, a change, the restore
// asked for and confirmed, and the program going on with the data of the backup.
#include <gtest/gtest.h>

#include <filesystem>

#include "flows/running_playdex.h"
#include "framework/url.h"

namespace playdex::testing {
namespace {

namespace fs = std::filesystem;

// Drives one running program through a whole backup and restore, and writes to its database file
// directly in between. The toy is renamed after the backup, so the live data and the backup differ
// in one name that tells them apart. The process is the same from start to end, so the last page
// shows that it reads the restored data without being started again.
TEST(BackupRestoreFlow, ARestoredBackupBringsBackItsDataWithoutARestart) {
    TDataFolder data;
    TRunningPlaydex program({}, data.Path());
    program.Attach();
    data.Write(
        "insert into Toys (Oid, ToyNum, UserToyNum, Name, DateAcquired, WrittenOff, Branch) "
        "values (1, 'AB 0001/01', 'AB1/1', 'Rocking horse', '2001-01-01', 0, 'Base')");

    ASSERT_EQ(program
                  .Form({{"checkpointLabel", "before the change"}, {"create", "Make Backup"}},
                        "post", "checkpointBackup")
                  .status,
              200);
    EXPECT_TRUE(Has(program.Viewer(), "<div id=\"backupFilename\" class=\"inform\">"));
    std::string backup;
    // The label is the known end of the file name, so the folder is searched for it. The restore
    // needs the whole name.
    for (const auto& entry : fs::directory_iterator(data.Path() / "home" / "backup"))
        if (entry.path().filename().string().ends_with(" - before the change.abs"))
            backup = entry.path().filename().string();
    ASSERT_FALSE(backup.empty());

    data.Write("update Toys set Name = 'Spinning top'");
    program.Event({{"type", "click"}, {"href", "viewStock?stockNumber=AB1/1"}});
    EXPECT_TRUE(Has(program.Viewer(), "Spinning top"));

    // Following the link only brings up the question: the count of 1 below shows that the renamed
    // toy is still in the database until the form with confirmed set to yes is posted.
    program.Event({{"type", "click"}, {"href", makeURL("restoreBackup", {"backup", backup})}});
    EXPECT_TRUE(Has(program.Viewer(), "Restore this backup"));
    EXPECT_EQ(data.Count("select count(*) from Toys where Name = 'Spinning top'"), 1);

    ASSERT_EQ(
        program
            .Form({{"backup", backup}, {"confirmed", "yes"}, {"button", "Restore this backup"}},
                  "post", "restoreBackup")
            .status,
        200);
    EXPECT_TRUE(Has(program.Viewer(), "<h1>Backup restored</h1>")) << program.Viewer();
    program.Event({{"type", "click"}, {"href", "viewStock?stockNumber=AB1/1"}});
    const std::string page = program.Viewer();
    EXPECT_TRUE(Has(page, "Rocking horse")) << page;
    EXPECT_FALSE(Has(page, "Spinning top"));
    // The page and the database are checked separately, so the old name must be in both.
    EXPECT_EQ(data.Count("select count(*) from Toys where Name = 'Rocking horse'"), 1);
}

}  // namespace
}  // namespace playdex::testing
