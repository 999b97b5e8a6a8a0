// The database file as a toy library meets it: made on the first start, backed up once a day,
// checked when opened, closed and opened again by Pause.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "db/schema.h"
#include "db/sqlite_engine.h"
#include "flows/running_playdex.h"

namespace playdex::testing {
namespace {

namespace fs = std::filesystem;

// A data folder of our own, kept across restarts of the program.
class DatabaseFlow : public ::testing::Test {
  protected:
    fs::path DatabaseFile() const { return dataFolder.DatabaseFile(); }
    // Counts the backups by the start of their names. Listing a folder that does not exist throws,
    // so a program must have run on the data folder first.
    int Backups() const {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(data / "home" / "backup"))
            if (entry.path().filename().string().starts_with("Backup of Playdex(v70) taken at "))
                ++count;
        return count;
    }
    // Reads the whole log at once. If the file cannot be opened the text is empty, and the checks
    // for its lines then fail.
    std::string Log() const {
        std::ifstream in(data / "home" / "logs" / "playdex-debug.log");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TDataFolder dataFolder;
    // Refers to the path inside dataFolder, so dataFolder must stay declared before it: members
    // are set up in the order of their declaration.
    const fs::path& data = dataFolder.Path();
};

TEST_F(DatabaseFlow, TheFirstStartMakesADatabaseWithEveryTable) {
    {
        // The block ends the program before its log is read and its database opened from here.
        TRunningPlaydex program({"-debug"}, data);
        program.Attach();
        EXPECT_FALSE(Has(program.Viewer(), "Error Report")) << program.Viewer();
    }
    ASSERT_TRUE(fs::exists(DatabaseFile()));
    TSqliteDatabase database;
    database.Open(DatabaseFile());
    EXPECT_TRUE(MissingTables(database.Handle()).empty());
    const std::string log = Log();
    EXPECT_TRUE(Has(log, "This is the first time Playdex has run and there is no database at: " +
                             DatabaseFile().string()))
        << log;
    EXPECT_TRUE(Has(log, "Using Database file: " + DatabaseFile().string()));
    // Nothing to back up on the first start.
    EXPECT_EQ(Backups(), 0);
}

TEST_F(DatabaseFlow, TwoStartUpsOnOneDayMakeOneBackup) {
    { TRunningPlaydex first({}, data); }
    { TRunningPlaydex second({}, data); }
    // The first start finds no database and backs up nothing, so the one backup is that of the
    // second start. The third start finds it made and adds none.
    EXPECT_EQ(Backups(), 1);
    { TRunningPlaydex third({}, data); }
    EXPECT_EQ(Backups(), 1);
}

TEST_F(DatabaseFlow, ADatabaseWithoutSomeTablesIsReportedByName) {
    { TRunningPlaydex first({}, data); }
    {
        // The tables are dropped between two runs, since the check under test is the one made when
        // a program opens the file.
        TSqliteDatabase database;
        database.Open(DatabaseFile());
        database.ExecScript("DROP TABLE Visit; DROP TABLE MemberFee;");
    }
    TRunningPlaydex program({}, data);
    program.Attach();
    const std::string page = program.Viewer();
    // Both names must be listed, in this order. The message is on the page that is up when the
    // window attaches, without anything being asked for.
    EXPECT_TRUE(Has(page, "lacks these tables: Visit, MemberFee")) << page;
    // The program stays up and answers.
    EXPECT_EQ(program.Event({{"type", "menu"}, {"item", "mnuAbout"}}).status, 200);
}

TEST_F(DatabaseFlow, PauseClosesTheDatabaseAndOpensItAgain) {
    TRunningPlaydex program({}, data);
    program.Attach();
    // One choice of the menu item does both halves, closing and reopening, so the program is ready
    // for work again when the event returns.
    EXPECT_EQ(program.Event({{"type", "menu"}, {"item", "mnuPause"}}).status, 200);
    EXPECT_FALSE(Has(program.Viewer(), "Error Report"));

    // Reopening really opens the file again: with the file gone it cannot.
    fs::rename(DatabaseFile(), data / "moved.abs");
    EXPECT_EQ(program.Event({{"type", "menu"}, {"item", "mnuPause"}}).status, 200);
    EXPECT_TRUE(Has(program.Viewer(), "Error Report")) << program.Viewer();
    // A reopening that failed must not be final: with the file back in its place, the next Pause
    // opens it and the error page is gone.
    fs::rename(data / "moved.abs", DatabaseFile());
    EXPECT_EQ(program.Event({{"type", "menu"}, {"item", "mnuPause"}}).status, 200);
    EXPECT_FALSE(Has(program.Viewer(), "Error Report"));
}

TEST_F(DatabaseFlow, TheProfileCountsWhatTheDatabaseHolds) {
    { TRunningPlaydex first({}, data); }
    {
        TSqliteDatabase database;
        database.Open(DatabaseFile());
        // One toy is in use and one written off, so a count that mixed the two would show 2
        // instead of 1 on either line.
        database.ExecScript(
            "INSERT INTO Toys (Oid, ToyNum, WrittenOff) VALUES (1, 'A  0001/01', 0), "
            "(2, 'A  0002/01', 1);"
            "INSERT INTO Members (Oid, MemNum) VALUES (3, 1);");
    }
    TRunningPlaydex program({}, data);
    program.Attach();
    EXPECT_EQ(program.Event({{"type", "menu"}, {"item", "mnuProfile"}}).status, 200);
    const std::string page = program.Viewer();
    EXPECT_TRUE(Has(page, "Profile of your database at ")) << page;
    // Each number is checked together with its label, since the same 1 stands on three of the
    // lines.
    EXPECT_TRUE(Has(page, "Number of active Toys = 1"));
    EXPECT_TRUE(Has(page, "Number of Written Off Toys = 1"));
    EXPECT_TRUE(Has(page, "Number of active Members = 1"));
    EXPECT_TRUE(Has(page, "Number of children = 0"));
    EXPECT_FALSE(Has(page, "not attached to a member"));
}

}  // namespace
}  // namespace playdex::testing
