// Every way the program makes a database file leaves it readable and writable by the user alone,
// whatever the umask lets through: the files hold the names and ages of children.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "base/date_time.h"
#include "db/backup.h"
#include "db/db_test_support.h"
#include "db/schema.h"
#include "db/sqlite_engine.h"

namespace playdex {
namespace {

namespace fs = std::filesystem;
using testing::TTempFolder;

// Gives only the permission bits of a file, or 0 when stat fails, so a file that is missing can't
// pass a comparison with 0600.
unsigned ModeOf(const fs::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return 0;
    // The mask drops the file type bits: a regular file's 0100600 becomes 0600.
    return info.st_mode & 07777;
}

// Lets group and others read and write what the program creates, as a careless umask would.
class TOpenUmask {
  public:
    // umask sets the new mask and returns the old one in a single call. The mask belongs to the
    // whole process, so the destructor must put it back or later tests would run with it open.
    TOpenUmask() : FSaved(::umask(0)) {}
    ~TOpenUmask() { ::umask(FSaved); }

  private:
    mode_t FSaved;
};

struct TMaking {
    const char* how;
    // Makes a database file in the folder and gives its path.
    std::function<fs::path(const TTempFolder&)> make;
};

// GoogleTest finds this by argument lookup and prints the description in place of the raw bytes of
// the struct.
void PrintTo(const TMaking& making, std::ostream* out) {
    *out << making.how;
}

class DatabaseFileModeTest : public ::testing::TestWithParam<TMaking> {};

TEST_P(DatabaseFileModeTest, TheFileIsTheUsersAlone) {
    TTempFolder folder;
    // Must stand before the file is made: with a mask of 0, a file created with 0666 really gets
    // 0666, so the mode seen is the one the program asked for.
    TOpenUmask umask;
    const fs::path file = GetParam().make(folder);
    ASSERT_TRUE(fs::is_regular_file(file)) << file;
    EXPECT_EQ(ModeOf(file), 0600u) << GetParam().how;
}

TEST(DatabaseFileMode, TheJournalOfANewDatabaseIsTheUsersAloneToo) {
    TTempFolder folder;
    TOpenUmask umask;
    TSqliteDatabase database;
    database.Open(folder / "new.db", true);
    database.ExecScript("CREATE TABLE t (x INTEGER); INSERT INTO t VALUES (1);");
    // SQLite removes the -wal and -shm files when the last connection closes, so they are checked
    // while the database is still open.
    ASSERT_TRUE(fs::exists(folder / "new.db-wal"));
    EXPECT_EQ(ModeOf(folder / "new.db-wal"), 0600u);
    EXPECT_EQ(ModeOf(folder / "new.db-shm"), 0600u);
}

TEST(DatabaseFileMode, AnExistingFileKeepsItsModeAndItsData) {
    TTempFolder folder;
    const fs::path file = folder / "old.db";
    {
        TSqliteDatabase database;
        database.Open(file, true);
        database.ExecScript("CREATE TABLE t (x INTEGER); INSERT INTO t VALUES (7);");
    }
    // 0640 differs from the 0600 of a new file, so a reopening that set the mode again would show.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    TSqliteDatabase database;
    database.Open(file, true);
    TSqliteStatement rows(database);
    rows.SetSQL("SELECT x FROM t");
    rows.Open();
    EXPECT_EQ(rows.Field(0).AsInteger(), 7);
    EXPECT_EQ(ModeOf(file), 0640u);
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay, DatabaseFileModeTest,
    ::testing::Values(
        TMaking{"opened with create",
                [](const TTempFolder& folder) {
                    TSqliteDatabase database;
                    database.Open(folder / "opened.db", true);
                    database.ExecScript("CREATE TABLE t (x INTEGER)");
                    return folder / "opened.db";
                }},
        TMaking{"made as a new database with its tables",
                [](const TTempFolder& folder) {
                    CreateDatabaseFile(folder / "made.db", {folder / "backups", Now()});
                    return folder / "made.db";
                }},
        TMaking{"a backup",
                [](const TTempFolder& folder) {
                    CreateDatabaseFile(folder / "live.db", {folder / "backups", Now()});
                    const auto copy =
                        MakeBackupOfFile(folder / "live.db", "", {folder / "backups", Now()});
                    // With no backup made the path is empty, and the test fails at its
                    // regular-file check.
                    return copy.value_or(fs::path());
                }}),
    [](const ::testing::TestParamInfo<TMaking>& info) {
        // Test names may hold only letters, digits and underscores, and the descriptions have
        // spaces, so the cases are named 0, 1 and 2.
        return std::to_string(info.index);
    });

}  // namespace
}  // namespace playdex
