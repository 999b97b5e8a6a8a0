// Which names a restore accepts, and the time a backup's name gives.
#include "db/restore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "db/db_test_support.h"

namespace playdex::testing {
namespace {

// A name must begin as a backup's does, end in ".abs" and hold no slash or backslash. A note
// between the time and the ending is allowed; the ".partial" ending is not.
TEST(RestoreNamesTest, OnlyABareBackupNameIsAccepted) {
    struct Case {
        const char* name;
        bool accepted;
    };
    for (const Case& c : {
             Case{"Backup of Playdex(v70) taken at 2024-03-05 Tue 141502.abs", true},
             Case{"Backup of Playdex(v70) taken at 2024-03-05 Tue 141502 - before term.abs", true},
             Case{"../Backup of Playdex(v70) taken at 2024-03-05 Tue 141502.abs", false},
             Case{"Backup of Playdex/../Playdex(v70).abs", false},
             Case{"Backup of Playdex\\x.abs", false},
             Case{"Playdex(v70).abs", false},
             Case{"Backup of Playdex(v70) taken at 2024-03-05 Tue 141502.abs.partial", false},
             Case{"", false},
         })
        EXPECT_EQ(IsBackupFileName(c.name), c.accepted) << c.name;
}

TEST(RestoreNamesTest, OnlyAPlainFileInTheFolderIsFound) {
    TTempFolder folder;
    const std::string name = "Backup of Playdex(v70) taken at 2024-03-05 Tue 141502.abs";
    // A well-formed name is not enough: the file has to exist.
    EXPECT_FALSE(FindBackup(name, folder.Path()));
    std::ofstream(folder / name) << "x";
    EXPECT_EQ(FindBackup(name, folder.Path()), folder / name);
    const std::string linked = "Backup of Playdex(v70) taken at 2024-03-06 Wed 141502.abs";
    // The link has an acceptable name and leads to a real backup, so it can only be refused for
    // being a link.
    std::filesystem::create_symlink(folder / name, folder / linked);
    EXPECT_FALSE(FindBackup(linked, folder.Path()));
}

TEST(RestoreNamesTest, TheTimeABackupWasTakenComesFromItsName) {
    const auto taken =
        BackupTakenAt("Backup of Playdex(v70) taken at 2024-03-05 Tue 141502 - x.abs");
    ASSERT_TRUE(taken);
    // The six digits 141502 are read as hours, minutes and seconds, 14:15:02, and the note after
    // them is ignored.
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn:ss", *taken), "05/03/2024 14:15:02");
    // These names give no time: the first has no "taken at" part, the second has month 13, and the
    // third has a letter among the digits of its time.
    EXPECT_FALSE(BackupTakenAt("Backup of Playdex(v70).abs"));
    EXPECT_FALSE(BackupTakenAt("Backup of Playdex(v70) taken at 2024-13-05 Tue 141502.abs"));
    EXPECT_FALSE(BackupTakenAt("Backup of Playdex(v70) taken at 2024-03-05 Tue 14150x.abs"));
}

}  // namespace
}  // namespace playdex::testing
