/*
 * Runs the backup functions against real SQLite files in a temporary folder that each test makes
 * and removes. A folder and a time are passed in with nearly every call, so the name of each
 * backup is known beforehand and "today" can be moved at will. The tests go from names and
 * patterns to copying a database, then to the start-up backup, which clears leftovers, copies once
 * a day and prunes. Results are read back from the folder listing, from the captured log and by
 * opening the copies.
 */
#include "db/backup.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <clocale>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <thread>

#include "base/log_appenders.h"
#include "base/logging.h"
#include "base/program.h"
#include "db/raw_db.h"
#include "support/log_capture.h"

namespace playdex {
namespace {

using playdex::testing::TLogCapture;
using playdex::testing::TRawDb;

namespace fs = std::filesystem;

// 2024-03-05 (a Tuesday) at the given time.
TDateTime March5(int hour, int minute = 0, int second = 0) {
    return ComposeDateTime(EncodeDate(2024, 3, 5), EncodeTime(hour, minute, second));
}

// Makes a file of a known size whose contents are no database. The parent folder must exist
// already, because the stream does not create it.
void WriteFile(const fs::path& file, std::size_t size) {
    std::ofstream(file, std::ios::binary) << std::string(size, 'x');
}

// Gives each test its own root with a "data" folder for the database. The backup folder is only
// named here, not created, so tests that go straight to a backup also show that the folder gets
// made.
class BackupTest : public ::testing::Test {
  protected:
    BackupTest() {
        std::string name = (fs::temp_directory_path() / "playdex-backup-XXXXXX").string();
        // mkdtemp writes the final name over the six X's, so it needs a writable buffer and not a
        // literal.
        root = ::mkdtemp(name.data());
        database = root / "data" / "Playdex(v70).abs";
        folder = root / "backup";
        fs::create_directories(database.parent_path());
    }
    ~BackupTest() override { fs::remove_all(root); }

    // A small database in WAL mode, as the program keeps it.
    void MakeDatabase(int rows = 3) {
        TRawDb db(database);
        // SQLite records WAL mode in the file itself, so connections opened later use it too.
        db.Exec("PRAGMA journal_mode=WAL");
        db.Exec("CREATE TABLE Toys (Oid INTEGER PRIMARY KEY, Name TEXT)");
        for (int i = 0; i < rows; ++i)
            db.Exec("INSERT INTO Toys (Name) VALUES ('toy " + std::to_string(i) + "')");
    }
    // Lists finished backups only: a name that ends in ".partial" does not match the pattern. Use
    // FolderEntries to see leftovers as well.
    std::vector<std::string> Backups() const {
        return ListFiles(folder / std::string(AllBackupsPattern));
    }
    // Everything in the backup folder, whatever its name.
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        if (fs::exists(folder))
            for (const auto& entry : fs::directory_iterator(folder))
                names.push_back(entry.path().filename().string());
        // A directory iterator gives names in no set order, so they are sorted before being
        // compared with an expected list.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path root, database, folder;
};

// ---- names ----

TEST(BackupNames, PlainAndLabelledNames) {
    const std::string plain = "Backup of Playdex(v70) taken at 2024-03-05 Tue 141502";
    EXPECT_EQ(BackupFileName("", March5(14, 15, 2)), plain + ".abs");
    // Characters that file names may not hold are replaced one for one: ":" by ";", "/" by "-" and
    // "?" by "!".
    EXPECT_EQ(BackupFileName("Before term: 5/10?", March5(14, 15, 2)),
              plain + " - Before term; 5-10!.abs");
    // A label with nothing safe in it makes a plain backup.
    EXPECT_EQ(BackupFileName("[]", March5(14, 15, 2)), plain + ".abs");

    // A name is held to 250 bytes by cutting the label, never the date or the extension. The plain
    // part takes 53 bytes, " - " 3 and ".abs" 4, which leaves 190 of the 240 letters.
    const std::string longName = BackupFileName(std::string(240, 'L'), March5(14, 15, 2));
    EXPECT_EQ(longName.size(), 250u);
    EXPECT_EQ(longName, plain + " - " + std::string(246 - plain.size() - 3, 'L') + ".abs");

    // Each accented letter is two bytes, so the label is 480 bytes long and must be cut to fit the
    // same 190. The last six bytes then have to be one whole letter and ".abs", not half a
    // character.
    std::string accents;
    for (int i = 0; i < 240; ++i) accents += "\xC3\xA9";
    const std::string accented = BackupFileName(accents, March5(14, 15, 2));
    EXPECT_LE(accented.size(), 250u);  // bytes: what the file system counts
    EXPECT_EQ(accented.substr(accented.size() - 6), "\xC3\xA9.abs");
}

TEST(BackupNames, DayNamesAreEnglishWhateverTheLocale) {
    // The text setlocale returns may be overwritten by its next call, so it is copied into a
    // string at once.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    const std::regex shape(
        R"(Backup of Playdex\(v70\) taken at \d{4}-\d{2}-\d{2} (Sun|Mon|Tue|Wed|Thu|Fri|Sat) \d{6}\.abs)");
    for (const char* locale : {"C.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
        // A locale that is not installed gives null and is passed over, so what is covered depends
        // on the machine.
        if (std::setlocale(LC_ALL, locale) == nullptr) continue;
        SCOPED_TRACE(locale);
        std::set<std::string> days;
        // Seven days in a row from a Tuesday meet each day name once.
        for (int i = 0; i < 7; ++i) {
            const std::string name = BackupFileName("", IncDay(March5(9), i));
            EXPECT_TRUE(std::regex_match(name, shape)) << name;
            // The last 14 characters are, for example, "Tue 141502.abs", so the day name is the
            // first three of them.
            days.insert(name.substr(name.size() - 14, 3));
        }
        EXPECT_EQ(days, (std::set<std::string>{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}));
    }
    // The locale belongs to the whole process, so later tests would inherit the last one set here.
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(BackupNames, Patterns) {
    // Made from midnight, yet it has to match backups from any time of that day, with or without a
    // label, and none from the day before or after.
    const std::string today = TodaysBackupPattern(March5(0));
    const std::string plain = BackupFileName("", March5(14, 15, 2));
    const std::string replaced = BackupFileName(
        "[Before being replaced by new database at 2024-03-05 Tue 141502]", March5(14, 15, 2));
    struct TCase {
        std::string name;
        // Only a view: the string called today must outlive the cases that point to it.
        std::string_view pattern;
        bool matches;
    };
    // Beyond the dates, the cases fix three rules: a pattern must cover the whole name, so
    // ".abs.partial" is no backup; case does not matter; and a "Before term" backup is a backup
    // but may not be pruned.
    const std::vector<TCase> cases = {
        {plain, today, true},
        {BackupFileName("Before term", March5(23, 59, 59)), today, true},
        {BackupFileName("", IncDay(March5(14), -1)), today, false},
        {BackupFileName("", IncDay(March5(14), 1)), today, false},
        {plain, AllBackupsPattern, true},
        {"Backup of Playdex(v70) taken at 2024-03-05 Tue 141502.abs.partial", AllBackupsPattern,
         false},
        {plain, PrunableBackupsPattern, true},
        {replaced, PrunableBackupsPattern, true},
        {BackupFileName("Before summer", March5(14)), PrunableBackupsPattern, true},
        {BackupFileName("Before term", March5(14)), PrunableBackupsPattern, false},
        {"BACKUP OF PLAYDEX(V70) TAKEN AT 2024-03-05 TUE 141502.ABS", PrunableBackupsPattern, true},
        {"x \xC3\xA9.abs", "x ?.abs", true},  // "?" is one character, not one byte
        {"x \xC3\xA9.abs", "x ??.abs", false},
    };
    for (const TCase& test : cases)
        EXPECT_EQ(MatchesFilePattern(test.name, test.pattern), test.matches)
            << test.name << " / " << test.pattern;
}

// ---- file functions ----

TEST_F(BackupTest, FileListsSkipFoldersAndSizesCountSubfolders) {
    fs::create_directories(folder / "sub");
    WriteFile(folder / "b.abs", 10);
    WriteFile(folder / "a.abs", 20);
    WriteFile(folder / "c.txt", 30);
    WriteFile(folder / "sub" / "d.abs", 40);
    // A folder whose name fits "*.abs" must not be listed or counted as a file.
    fs::create_directory(folder / "folder.abs");
    fs::create_symlink(folder / "c.txt", folder / "link.txt");

    EXPECT_EQ(ListFiles(folder / "*.abs"), (std::vector<std::string>{"a.abs", "b.abs"}));
    EXPECT_EQ(FilePaths(folder / "*.abs"),
              (std::vector<fs::path>{folder / "a.abs", folder / "b.abs"}));
    EXPECT_EQ(CountFiles(folder / "?.abs"), 2);
    // With several matches the size is that of a.abs, the first by name, and not the sum of 30.
    EXPECT_EQ(FileSize(folder / "*.abs"), 20);
    // No match gives -1, which keeps it apart from an empty file of size 0.
    EXPECT_EQ(FileSize(folder / "*.none"), -1);
    // 10 + 20 + 30 + 40: the subfolder's file counts, while the link to c.txt does not add its 30
    // again.
    EXPECT_EQ(FolderSize(folder), 100);
    EXPECT_EQ(FolderSize(root / "missing"), 0);
    EXPECT_EQ(FileNameWithoutExtension(folder / "Backup of Playdex(v70) taken at x.abs"),
              "Backup of Playdex(v70) taken at x");
}

// ---- making backups ----

TEST_F(BackupTest, NoBackupOfAMissingFile) {
    TLogCapture log(LevelDebug);
    EXPECT_EQ(MakeBackupOfFile(database, "", {folder, March5(9)}), std::nullopt);
    EXPECT_TRUE(log.Has(
        LevelInfo,
        "Cannot make a backup of database because file does not exist: " + database.string()));
    // A database in memory has no file to copy, so it too gives no path and no exception.
    TRawDb memory(":memory:");
    EXPECT_EQ(MakeBackup(memory.handle, "", {folder, March5(9)}), std::nullopt);
    EXPECT_TRUE(FolderEntries().empty());
}

// Takes five backups over one connection while a second thread keeps inserting through its own,
// then opens each copy to see that it is complete and consistent.
TEST_F(BackupTest, ABackupOfALiveDatabaseIsWholeWhileAnotherConnectionWrites) {
    MakeDatabase();
    TRawDb live(database);
    std::atomic<bool> stop = false;
    std::atomic<int> written = 0;
    std::thread writer([&] {
        TRawDb other(database);
        while (!stop) {
            // Only inserts that succeeded are counted. One refused because the database is busy is
            // simply tried again on the next round.
            if (other.Try("INSERT INTO Toys (Name) VALUES ('" + std::string(500, 'w') + "')") ==
                SQLITE_OK)
                ++written;
        }
    });
    while (written < 50) std::this_thread::yield();

    std::vector<fs::path> made;
    TLogCapture log(LevelDebug);
    for (int i = 0; i < 5; ++i) {
        // Both the label and the second differ each time, so the five backups get five names.
        std::optional<fs::path> path =
            MakeBackup(live.handle, "copy " + std::to_string(i), {folder, March5(10, 0, i)});
        ASSERT_TRUE(path);
        made.push_back(*path);
    }
    // The writer loops until it sees this flag, so it must be set before the join or the join
    // would never return.
    stop = true;
    writer.join();

    EXPECT_TRUE(log.Has(LevelInfo, "Making backup of database file:\r" + database.string() +
                                       "\rto\r" + made.front().string()));
    EXPECT_EQ(Backups().size(), 5u);
    EXPECT_EQ(FolderEntries().size(), 5u);  // no partial copies or journals left behind
    for (const fs::path& path : made) {
        TRawDb copy(path);
        EXPECT_EQ(copy.Rows("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
        // The live database is in WAL mode but the copy is not, so a backup is one file that needs
        // no "-wal" beside it.
        EXPECT_EQ(copy.Rows("PRAGMA journal_mode"), std::vector<std::string>{"delete"});
        // 3 rows from MakeDatabase and at least 50 inserted before the first copy began. More may
        // be there, as the writer was still running.
        EXPECT_GE(std::stoi(copy.Rows("SELECT count(*) FROM Toys").at(0)), 53);
    }
    // The connection the backups were taken from stays open and usable.
    live.Exec("INSERT INTO Toys (Name) VALUES ('after')");
    EXPECT_EQ(live.Rows("SELECT count(*) FROM Toys WHERE Name = 'after'"),
              std::vector<std::string>{"1"});
}

TEST_F(BackupTest, AFileThatIsNoDatabaseMakesNoBackup) {
    // The file lacks the header that begins an SQLite database, so it cannot be read as one.
    std::ofstream(database) << std::string(8192, 'z');
    try {
        MakeBackupOfFile(database, "", {folder, March5(9)});
        ADD_FAILURE() << "no exception";
    } catch (const EBackupDatabaseException& e) {
        // rfind from position 0 can match only at the start, so this tests the beginning of the
        // message and leaves the engine's own words open.
        EXPECT_EQ(e.Text().rfind("Backup of your database failed: ", 0), 0u) << e.Text();
    }
    EXPECT_TRUE(FolderEntries().empty());
}

// Unlike the file of z's, this one still opens as a database and can be copied; only the check of
// the finished copy finds the damage. The copy must then be removed, or it would pass for a good
// backup.
TEST_F(BackupTest, ACopyThatFailsTheQuickCheckIsNotKept) {
    {
        TRawDb db(database);
        db.Exec("CREATE TABLE Toys (Oid INTEGER PRIMARY KEY, Name TEXT)");
        db.Exec("CREATE INDEX ToysName ON Toys (Name)");
        // 2000 rows and their index spread over many pages, so the middle of the file holds real
        // content. WAL is not used here, so that content is in the main file and not in a log
        // beside it.
        db.Exec(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
            "INSERT INTO Toys (Name) SELECT 'toy ' || i FROM n");
    }
    // Scribble over the middle of the file: the pages still copy, but no longer make a database.
    {
        // Opened for reading and writing together, which keeps the contents; opened for output
        // alone, the file would be emptied.
        std::fstream file(database, std::ios::in | std::ios::out | std::ios::binary);
        // Writing from the middle leaves the first page, with its header and schema, as it was.
        file.seekp(static_cast<std::streamoff>(fs::file_size(database) / 2));
        file << std::string(4096, '\x7F');
    }
    try {
        MakeBackupOfFile(database, "", {folder, March5(9)});
        ADD_FAILURE() << "no exception";
    } catch (const EBackupDatabaseException& e) {
        EXPECT_EQ(e.Text().rfind("Backup of your database failed: the copy is damaged: ", 0), 0u)
            << e.Text();
    }
    EXPECT_TRUE(FolderEntries().empty());
}

// ---- the daily backup ----

TEST_F(BackupTest, TwoStartUpsOnOneDayMakeOneBackup) {
    MakeDatabase();
    {
        TLogCapture log(LevelDebug);
        BackupAtStartUp(database, {folder, March5(9)});
        EXPECT_TRUE(log.Has(LevelDebug, "0 backup file(s) were made today with name: "));
    }
    EXPECT_EQ(Backups(), std::vector<std::string>{BackupFileName("", March5(9))});
    {
        // A new capture, so the message found here can only come from the second start-up.
        TLogCapture log(LevelDebug);
        BackupAtStartUp(database, {folder, March5(17, 30)});
        EXPECT_TRUE(
            log.Has(LevelInfo, "A backup has already been made today so I will not make another."));
    }
    EXPECT_EQ(Backups().size(), 1u);
    // The same hour on the next day is a new day, so a second backup is made.
    BackupAtStartUp(database, {folder, IncDay(March5(9))});
    EXPECT_EQ(Backups().size(), 2u);
}

TEST_F(BackupTest, ALabelledBackupMadeTodayCountsAsTodaysBackup) {
    MakeDatabase();
    // This backup is labelled and an hour older, but it carries today's date. The start-up at nine
    // therefore makes none of its own.
    MakeBackupOfFile(database, "[Before being replaced by new database at 2024-03-05 Tue 080000]",
                     {folder, March5(8)});
    BackupAtStartUp(database, {folder, March5(9)});
    EXPECT_EQ(Backups().size(), 1u);
}

TEST_F(BackupTest, TheDefaultsAreTheProgramsBackupFolderAndNow) {
    MakeDatabase();
    // Program() is shared by all tests in the process. Both calls that rely on the default folder
    // run while it is swapped, and it is put back before the first assertion that could leave the
    // test early.
    const TFolders saved = Program().folders;
    Program().folders.backup = folder;
    TRawDb live(database);
    const std::optional<fs::path> made = MakeBackup(live.handle);
    const bool madeToday = BackupMadeToday();
    Program().folders = saved;
    ASSERT_TRUE(made);
    EXPECT_EQ(made->parent_path(), folder);
    EXPECT_EQ(made->filename().string(), Backups().at(0));
    EXPECT_TRUE(madeToday);
}

TEST_F(BackupTest, AStartUpBackupThatFailsIsLoggedAndStartUpGoesOn) {
    // MakeBackupOfFile throws for such a file. At start-up the exception must end in the log, as a
    // warning and an error, and not reach the caller.
    std::ofstream(database) << std::string(8192, 'z');
    TLogCapture log(LevelDebug);
    EXPECT_NO_THROW(BackupAtStartUp(database, {folder, March5(9)}));
    EXPECT_TRUE(log.Has(LevelWarn, "Cannot make a backup of your database:"));
    EXPECT_TRUE(log.Has(LevelError, "EBackupDatabaseException: Backup of your database failed: "));
}

// ---- what interrupted backups leave ----

TEST_F(BackupTest, AStartUpFirstRemovesWhatInterruptedBackupsLeftAndNothingElse) {
    MakeDatabase();
    // An unfinished copy with its journal, one in WAL mode with its "-wal" and "-shm", a labelled
    // one, and the temporary file of a backup copied as a plain file.
    const std::vector<std::string> leftovers = {
        "Backup of Playdex(v70) taken at 2024-03-03 Sun 090000.abs.partial",
        "Backup of Playdex(v70) taken at 2024-03-03 Sun 090000.abs.partial-journal",
        "Backup of Playdex(v70) taken at 2024-03-02 Sat 090000.abs.partial-wal",
        "Backup of Playdex(v70) taken at 2024-03-02 Sat 090000.abs.partial-shm",
        "Backup of Playdex(v70) taken at 2024-03-01 Fri 090000 - Before term.abs.partial",
        ".Backup of Playdex(v70) taken at 2024-02-29 Thu 090000 - Before term.abs.k3Xq9Z",
    };
    // Files that are not ours, named nearly so.
    const std::vector<std::string> strangers = {
        "notes.partial",
        "Backup of my photos.abs.partial",
        "Backup of Playdex(v70) taken at 2024-03-03 Sun 090000.abs.partial.txt",
    };
    // A folder and a link named as leftovers are not ours either.
    const std::string folderNamedSo =
        "Backup of Playdex(v70) taken at 2024-02-28 Wed 090000.abs.partial";
    const std::string linkNamedSo =
        "Backup of Playdex(v70) taken at 2024-02-27 Tue 090000.abs.partial";

    // Run twice because clearing up must not depend on a backup being due: leftovers go even when
    // today's backup exists and no new one is made.
    for (const bool madeToday : {false, true}) {
        SCOPED_TRACE(madeToday ? "a backup was made today" : "no backup yet today");
        fs::remove_all(folder);
        std::vector<std::string> expected;
        for (const char* label : {"", "Before term"})
            expected.push_back(MakeBackupOfFile(database, label, {folder, IncDay(March5(9), -1)})
                                   ->filename()
                                   .string());
        if (madeToday)
            expected.push_back(
                MakeBackupOfFile(database, "", {folder, March5(8)})->filename().string());
        // The first leftover is a true copy of the database, so a file is judged by its name and
        // not by whether its contents would open.
        fs::copy_file(database, folder / leftovers.front());
        for (std::size_t i = 1; i < leftovers.size(); ++i) WriteFile(folder / leftovers[i], 4096);
        for (const std::string& name : strangers) WriteFile(folder / name, 10);
        fs::create_directory(folder / folderNamedSo);
        WriteFile(folder / folderNamedSo / "inside.txt", 10);
        WriteFile(root / "elsewhere.txt", 10);
        // The target lies outside the backup folder. Neither the link nor the file it points to
        // may be removed.
        fs::create_symlink(root / "elsewhere.txt", folder / linkNamedSo);
        expected.insert(expected.end(), strangers.begin(), strangers.end());
        expected.push_back(folderNamedSo);
        expected.push_back(linkNamedSo);
        // Only the round without a backup today gains one from the start-up itself.
        if (!madeToday) expected.push_back(BackupFileName("", March5(9)));
        std::sort(expected.begin(), expected.end());

        TLogCapture log(LevelDebug);
        BackupAtStartUp(database, {folder, March5(9)});

        // Comparing the whole folder catches both a leftover that stayed and a file that should
        // not have gone.
        EXPECT_EQ(FolderEntries(), expected);
        EXPECT_TRUE(fs::exists(folder / folderNamedSo / "inside.txt"));
        EXPECT_TRUE(fs::exists(root / "elsewhere.txt"));
        EXPECT_TRUE(log.Has(LevelInfo, "Removed what an interrupted backup left: " + leftovers[4]));
        // Today's backup is the one from eight o'clock if it was made beforehand, otherwise the
        // start-up's from nine. Either way it holds the three toys.
        TRawDb made(folder / BackupFileName("", madeToday ? March5(8) : March5(9)));
        EXPECT_EQ(made.Rows("SELECT count(*) FROM Toys"), std::vector<std::string>{"3"});
    }
}

TEST_F(BackupTest, ABackupKilledWhileCopyingLeavesNoBackupAndTheNextStartUpClearsItAway) {
    // Rollback journal mode: a writer that holds the database locked keeps the copy waiting with
    // its unfinished file already made.
    {
        TRawDb db(database);
        db.Exec("CREATE TABLE Toys (Oid INTEGER PRIMARY KEY, Name TEXT)");
        db.Exec("INSERT INTO Toys (Name) VALUES ('toy')");
    }
    const TDateTime yesterday = IncDay(March5(9), -1);
    // The time is fixed, so the parent knows the name of the unfinished file and can watch for it.
    const fs::path unfinished =
        folder / (BackupFileName("", yesterday) + std::string(UnfinishedBackupSuffix));
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    // The fork comes before the parent opens its writer, because an SQLite connection must not be
    // carried into a child process.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(go[1]);
        char ready = 0;
        // The child waits here until the parent holds the lock; otherwise the copy could be over
        // before it could be killed. If the pipe closes with no byte sent, the child gives up with
        // status 2. It leaves through _exit, so the fixture's destructor does not delete the
        // folder under the parent.
        if (::read(go[0], &ready, 1) != 1) ::_exit(2);
        BackupAtStartUp(database, {folder, yesterday});
        ::_exit(0);
    }
    ::close(go[0]);
    bool appeared = false;
    int status = 0;
    {
        TRawDb writer(database);
        writer.Exec("BEGIN EXCLUSIVE");
        const char ready = 'r';
        EXPECT_EQ(::write(go[1], &ready, 1), 1);
        ::close(go[1]);
        // The time limit keeps the test from hanging if the copy never starts.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Each round looks for the file first and at the clock second, so the flag holds the
        // result of the last look.
        while (!(appeared = fs::exists(unfinished)) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        // The lock is let go only after the child is dead and waited for, so the copy had no
        // chance to finish.
        writer.Exec("ROLLBACK");
    }
    ASSERT_TRUE(appeared) << "the copy never started";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // The kill left the unfinished copy, and nothing that looks like a backup.
    EXPECT_TRUE(fs::exists(unfinished));
    EXPECT_TRUE(Backups().empty());

    // The next day's start-up removes yesterday's unfinished file and makes its own backup, which
    // is then alone in the folder.
    BackupAtStartUp(database, {folder, March5(9)});
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{BackupFileName("", March5(9))});
}

// ---- pruning ----

class PruneTest : public BackupTest {
  protected:
    // Backups of 100 bytes on successive days: first the labelled ones, then plain ones.
    std::vector<std::string> MakeBackups(int plain, const std::vector<std::string>& labels = {}) {
        fs::create_directories(folder);
        std::vector<std::string> names;
        // The day runs on through both loops, so no two backups share a date and the labelled ones
        // are the oldest.
        int day = 0;
        for (const std::string& label : labels)
            names.push_back(BackupFileName(label, IncDay(March5(9), day++)));
        for (int i = 0; i < plain; ++i)
            names.push_back(BackupFileName("", IncDay(March5(9), day++)));
        for (const std::string& name : names) WriteFile(folder / name, 100);
        // Dates are written year first, so for these names sorting by name also sorts by age,
        // oldest first.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(PruneTest, OneBackupFromTheMiddleOfTheOlderHalfGoes) {
    struct TCase {
        const char* name;
        int plain;
        std::vector<std::string> labels;
        std::int64_t quota;
        // Counted from 0, as in the log message: 2 is the third oldest that may be pruned.
        int deleted;  // position among the prunable backups, -1 for none
        std::string logged;
    };
    // At 100 bytes each, six backups make 600 against a quota of 500, and one goes. Five are kept
    // even at 500 against 400. Nine at exactly 900 are not over. In the last case all seven files
    // count towards the size but only six may go; their list starts on 6 March, so position 2 is
    // the backup of 8 March.
    const std::vector<TCase> cases = {
        {"six over quota", 6, {}, 500, 2, "Deleted backup 2 of 6 to save disk space: "},
        {"five over quota", 5, {}, 400, -1, "Keeping minimum of 5 backups"},
        {"under quota", 9, {}, 900, -1, ""},
        // "Before term" is never counted: were it, the third oldest would be "Before summer".
        {"labels", 5, {"Before term", "Before summer"}, 500, 2, "Deleted backup 2 of 6"},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.name);
        fs::remove_all(folder);
        const std::vector<std::string> before = MakeBackups(test.plain, test.labels);
        std::vector<std::string> prunable;
        for (const std::string& name : before)
            if (MatchesFilePattern(name, PrunableBackupsPattern)) prunable.push_back(name);
        TLogCapture log(LevelDebug);
        PruneBackups(folder, test.quota);

        std::vector<std::string> expected = before;
        if (test.deleted >= 0)
            expected.erase(std::find(expected.begin(), expected.end(), prunable[test.deleted]));
        EXPECT_EQ(Backups(), expected);
        if (!test.logged.empty()) {
            EXPECT_TRUE(log.Has(LevelInfo, test.logged));
        }
        // The folder's size is logged only when it is above the quota; being equal to it is not
        // enough.
        const bool overQuota = test.quota < 100 * static_cast<std::int64_t>(before.size());
        EXPECT_EQ(log.Has(LevelInfo, "Size of backup folder is "), overQuota);
    }
}

TEST_F(PruneTest, DailyPruningBringsTheFolderWithinTheQuotaKeepingOldestAndNewest) {
    const std::vector<std::string> before = MakeBackups(12);
    // One call removes at most one backup. Six calls bring 1200 bytes down to 600, which is within
    // 650, and the other fourteen must change nothing.
    for (int day = 0; day < 20; ++day) PruneBackups(folder, 650);
    const std::vector<std::string> after = Backups();
    EXPECT_LE(FolderSize(folder), 650);
    EXPECT_EQ(after.size(), 6u);
    EXPECT_EQ(after.front(), before.front());
    EXPECT_EQ(after.back(), before.back());
}

TEST_F(PruneTest, APlainBackupAtStartUpIsFollowedByPruning) {
    MakeDatabase();
    MakeBackups(8);
    // The quota is the program's; pad the folder past it with a file that is not a backup.
    WriteFile(folder / "padding.bin", static_cast<std::size_t>(BackupQuota));
    TLogCapture log(LevelDebug);
    // Thirty days on is 4 April, which none of the eight backups has, so a ninth is made before
    // pruning. The padding keeps the folder over the quota whatever is deleted, yet a single
    // backup goes and eight remain.
    BackupAtStartUp(database, {folder, IncDay(March5(9), 30)});
    EXPECT_TRUE(log.Has(LevelInfo, "Deleted backup 3 of 9 to save disk space: "));
    EXPECT_EQ(Backups().size(), 8u);
}

}  // namespace
}  // namespace playdex
