// The maintenance pages: backups and restoring one, a new database, the folders, the about and
// timings pages, the page of one toy and the word that shows nothing.
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "base/html_escape.h"
#include "base/logging.h"
#include "base/percent_encoding.h"
#include "db/backup.h"
#include "framework/url.h"
#include "pages/about_page.h"
#include "pages/backup_page.h"
#include "pages/maintenance_test_support.h"
#include "pages/timings_page.h"

namespace playdex::testing {
namespace {

namespace fs = std::filesystem;

// Adds the posted form to the fixture, because several pages change data only when their form is
// posted, and the tests set Post against Show to prove it.
class MaintenancePageTest : public MaintenancePagesTest {
  protected:
    // The page of a form posted to the word, as the main window dispatches it.
    std::string Post(const std::string& word, TParameterList parameters) {
        // Each post gets a screen of its own, so the text returned is the answer to this form and
        // holds nothing from an earlier page.
        TFrameworkAdapterUI screen;
        PageFramework()->dispatchForm(screen, word, parameters, "");
        return screen.DocumentText();
    }
    std::int64_t Toys() { return CountOf("select count(*) from Toys"); }
    // Looks for the label after its " - " separator. The start of a label is enough, which lets
    // "before restore " find a backup whose label goes on with the time.
    std::vector<std::string> BackupsLabelled(const std::string& label) {
        std::vector<std::string> found;
        for (const std::string& name : Backups())
            if (Has(name, " - " + label)) found.push_back(name);
        return found;
    }
};

TEST(DatabaseSizeReportTest, FloppyAndCompressionThresholds) {
    struct Case {
        std::int64_t size;
        bool fits;
        bool compression;
    };
    // Each pair sits on either side of a limit. 1509948 bytes fit and 1509949 do not. Compression
    // is taken to leave a quarter: 6039795 / 4 gives 1509948 in whole numbers, which fits, while
    // 6039796 / 4 gives 1509949, which does not, so the advice to compress is dropped.
    for (const Case& c : {Case{1509948, true, false}, Case{1509949, false, true},
                          Case{4 * 1509949 - 1, false, true}, Case{4 * 1509949, false, false}}) {
        const std::string report = DatabaseSizeReport(c.size);
        // rfind with position 0 can match only at the very start, so this checks that the report
        // begins with the size.
        EXPECT_EQ(report.rfind("Your database size is " + FormatByteSize(c.size), 0), 0u) << report;
        EXPECT_EQ(Has(report, " which should fit on an empty 1.44Mb floppy"), c.fits) << c.size;
        EXPECT_EQ(Has(report, " which will not fit on a 1.44Mb floppy."), !c.fits) << c.size;
        EXPECT_EQ(
            Has(report, "\">WinZip</a> then the file can compressed down to " +
                            FormatByteSize(c.size / 4) + " and this will fit onto a diskette."),
            c.compression)
            << c.size;
    }
    // No size to speak of gives no text at all, not a report of zero bytes.
    EXPECT_EQ(DatabaseSizeReport(0), "");
    EXPECT_EQ(DatabaseSizeReport(-1), "");
}

// Characters that do not suit a file name are exchanged for similar ones: the colon becomes a
// semicolon, the slash a hyphen and the question mark an exclamation mark. The label is
// percent-encoded in the address so that its own question mark is not read as part of the query.
TEST_F(MaintenancePageTest, ALabelledBackupIsMadeUnderItsFileNameSafeLabel) {
    const std::string page = Show("checkpointBackup?checkpointLabel=" + PercentEncode("a:b/c?d"));
    const std::vector<std::string> made = BackupsLabelled("a;b-c!d");
    // ASSERT rather than EXPECT, since made[0] is read below and must exist.
    ASSERT_EQ(made.size(), 1u) << page;
    // The form comes back filled with the label as it was used in the file name, not as it was
    // typed.
    EXPECT_TRUE(
        Has(page, "name=\"checkpointLabel\" size=\"50\" maxlength=\"80\" value=\"a;b-c!d\""))
        << page;
    EXPECT_TRUE(Has(page, "<div id=\"backupFilename\" class=\"inform\">"));
    EXPECT_TRUE(Has(page, "<b>" + HTMLEscape(made[0]) + "</b>"));
    // The list offers each backup for restoring.
    EXPECT_TRUE(Has(page, "<li>" + HTMLEscape(made[0]) + " <a class=\"restore\" href=\"" +
                              HTMLEscape(makeURL("restoreBackup", {"backup", made[0]})) +
                              "\">Restore</a></li>"))
        << page;
    EXPECT_TRUE(Has(page, "Your database size is "));
    EXPECT_TRUE(Has(page, HTMLEscape(Program().folders.backup.string() + "/")));
}

TEST_F(MaintenancePageTest, AnEmptyLabelMakesNoBackupAndAMissingFileNoSizeReport) {
    std::string page = Show("backup?checkpointLabel=");
    EXPECT_TRUE(Backups().empty());
    EXPECT_FALSE(Has(page, "backupFilename"));
    EXPECT_TRUE(Has(page, "<title>Backup your Playdex data</title>"));
    EXPECT_TRUE(Has(page, "Your database size is "));

    // The connection is closed before the file is moved away, so the page is asked for while no
    // file stands under the database's name. It must still appear, just without the size.
    Components().ABSDatabase.Close();
    fs::rename(DatabaseFileName(), folder / "elsewhere.abs");
    page = Show("backup");
    EXPECT_TRUE(Has(page, "<title>Backup your Playdex data</title>"));
    EXPECT_FALSE(Has(page, "Your database size is")) << page;
    EXPECT_FALSE(Has(page, "sizeReport"));
}

// The toy's name tells which data is in use. The backup holds Ark, and the database afterwards
// holds Drum alone. Both have one toy, so a count could not tell them apart.
TEST_F(MaintenancePageTest, ARestoreAsksFirstAndOnlyThePostedConfirmationRestores) {
    AddToy("AB 0001/01", "AB1/1", "Ark");
    Show("checkpointBackup?checkpointLabel=with the ark");
    const std::vector<std::string> made = BackupsLabelled("with the ark");
    ASSERT_EQ(made.size(), 1u);
    AddToy("CD 0002/01", "CD2/1", "Drum");
    ExecSQL("delete from Toys where ToyNum = 'AB 0001/01'");

    // A link, even one claiming the confirmation, only asks.
    const std::string question =
        Show(makeURL("restoreBackup", {"backup", made[0], "confirmed", "yes"}));
    EXPECT_TRUE(Has(question, "Restore the backup <b>" + HTMLEscape(made[0]) + "</b>, taken on "))
        << question;
    EXPECT_TRUE(Has(question, "<form method=\"post\" action=\"restoreBackup\">"));
    // Still Drum: the link with confirmed=yes has put nothing back.
    EXPECT_EQ(SingleString("select Name from Toys"), "Drum");

    // The same two parameters as in the link above, this time posted, which is what makes the
    // restore go ahead.
    const std::string done = Post("restoreBackup", {{"backup", made[0]}, {"confirmed", "yes"}});
    EXPECT_TRUE(Has(done, "<h1>Backup restored</h1>")) << done;
    EXPECT_EQ(Toys(), 1);
    EXPECT_EQ(SingleString("select Name from Toys"), "Ark");
    // SQLite answers the single word ok when it finds no damage in the file.
    EXPECT_EQ(SingleString("PRAGMA integrity_check"), "ok");
    // The data it replaced is kept as a backup of its own, named on the page.
    const std::vector<std::string> before = BackupsLabelled("before restore ");
    ASSERT_EQ(before.size(), 1u);
    // It carries the time, so that pruning may take it in time like the daily ones.
    EXPECT_TRUE(MatchesFilePattern(before[0], PrunableBackupsPattern)) << before[0];
    EXPECT_TRUE(Has(done, HTMLEscape(before[0])));
    // The program goes on writing to the restored database.
    AddToy("EF 0003/01", "EF3/1", "Easel");
    // Ark from the backup and the new Easel make two, so the insert reached the restored file
    // through the program's own connection.
    EXPECT_EQ(Toys(), 2);
}

TEST_F(MaintenancePageTest, ANameNotFromTheListOrABadBackupIsRefusedAndNothingChanges) {
    AddToy("AB 0001/01", "AB1/1", "Ark");
    // This file is really there, so the names that climb out of the backup folder cannot be
    // refused merely because nothing is found. In the same way notes.abs exists in the backup
    // folder but is not named like a backup.
    std::ofstream(folder / "data" / "Backup of Playdex elsewhere.abs") << "x";
    std::ofstream(Program().folders.backup / "notes.abs") << "x";
    // Named just like a real backup, so it passes the check of the name and can be refused only
    // for what it contains.
    const std::string garbage = "Backup of Playdex(v70) taken at 2020-01-01 Wed 000000.abs";
    std::ofstream(Program().folders.backup / garbage) << "this is not a database";
    // In turn: a path out of the folder, a file that is no backup, a path out that starts like a
    // backup's name, a well-formed name with no file, and an empty name.
    for (const std::string& name :
         {std::string("../Backup of Playdex elsewhere.abs"), std::string("notes.abs"),
          std::string("Backup of Playdex/../../data/Backup of Playdex elsewhere.abs"),
          std::string("Backup of Playdex(v70) taken at 2099-01-01 Thu 000000.abs"),
          std::string("")}) {
        const std::string page = Post("restoreBackup", {{"backup", name}, {"confirmed", "yes"}});
        EXPECT_TRUE(
            Has(page, "There is no backup named &quot;" + HTMLEscape(name) + "&quot; to restore."))
            << name << page;
        // A refused name must not lead to the confirming form either.
        EXPECT_FALSE(Has(page, "action=\"restoreBackup\""));
    }
    const std::string page = Post("restoreBackup", {{"backup", garbage}, {"confirmed", "yes"}});
    EXPECT_TRUE(Has(page, "cannot be restored")) << page;
    EXPECT_TRUE(Has(page, "Your data has not been changed."));
    // A restore that fails on a bad file leaves no safety backup behind, and below, no
    // half-finished file beside the database.
    EXPECT_TRUE(BackupsLabelled("before restore").empty());
    EXPECT_EQ(SingleString("select Name from Toys"), "Ark");
    EXPECT_FALSE(fs::exists(DatabaseFileName().string() + ".restoring"));
}

TEST_F(MaintenancePageTest, ANewDatabaseIsMadeOnlyFromThePostedConfirmedForm) {
    AddToy("AB 0001/01", "AB1/1", "Ark");
    // Starting from zero makes the notice depend on the one warning logged next, not on what
    // earlier tests logged.
    ErrorCounter().reset();
    Logger().warn("An old problem");
    // Asks for the welcome page afresh at each call, so the same check serves before and after the
    // database is replaced.
    auto noticeShown = [&] { return Has(Show("welcome"), "Log has changed"); };
    ASSERT_TRUE(noticeShown());

    std::string page = Show("createDatabase");
    EXPECT_TRUE(Has(page, "A new database is made only from the form below.")) << page;
    // Posted but without the tick: the data, the list of backups and the notice must all stay as
    // they were.
    page = Post("createDatabase", {{"create", "Create"}});
    EXPECT_TRUE(Has(page, "Please tick the box"));
    EXPECT_EQ(Toys(), 1);
    EXPECT_TRUE(Backups().empty());
    EXPECT_TRUE(noticeShown());

    page = Post("createDatabase", {{"create", "Create"}, {"confirmed", "yes"}});
    EXPECT_TRUE(Has(page, "<title>Database created for Playdex 7</title>")) << page;
    EXPECT_TRUE(Has(page, "Your database has been created.  Click <a href=\"welcome\">home</a>"));
    EXPECT_EQ(Toys(), 0);
    // The data being replaced is saved first, and that is the only backup made here.
    EXPECT_EQ(Backups().size(), 1u);
    EXPECT_TRUE(Has(Backups()[0], "Before being replaced by new database at "));
    // Making a new database also settles the old log notice.
    EXPECT_FALSE(noticeShown());
}

// The welcome page's loans per year, out of step with the history (as after a change made with
// the triggers switched off), are counted again from the posted form, and only from it.
TEST_F(MaintenancePageTest, TheKeptCountsAreCountedAgainFromThePostedForm) {
    // One loan borrowed in 2025 and two in 2026. Nothing here writes to LoansPerYear, so the check
    // below shows that inserting history already keeps the counts.
    ExecSQL("insert into History (Oid, ToyNum, MemNum, Borrowed, Returned) values "
            "(1, 'AB 0001/01', 5, '2025-03-01', '2025-03-08'), "
            "(2, 'AB 0001/01', 6, '2026-01-01', '2026-01-08'), "
            "(3, 'AB 0002/01', 5, '2026-02-01', '2026-02-08')");
    // Puts the counts into one string such as 2025:1 2026:2. The inner query sorts the years
    // before they are joined. Years with no loans are left out, so it does not matter whether a
    // row of zero is kept.
    const std::string counts = "select group_concat(Year || ':' || NumLoans, ' ') from "
                               "(select Year, NumLoans from LoansPerYear where NumLoans > 0 "
                               "order by Year)";
    ASSERT_EQ(SingleString(counts), "2025:1 2026:2");
    // Two kinds of error are planted: a wrong count for a year that has loans, and a count for
    // 1999, which has none. Correcting existing years alone would not mend the second.
    ExecSQL("update LoansPerYear set NumLoans = 40 where Year = 2026");
    ExecSQL("insert or replace into LoansPerYear (Year, NumLoans) values (1999, 7)");

    std::string page = Show("recountKeptTables");
    EXPECT_TRUE(Has(page, "The counts are made again only from the form below.")) << page;
    EXPECT_TRUE(Has(page, "<form method=\"post\" action=\"recountKeptTables\">"));
    // The planted errors are still there, so showing the page has counted nothing.
    EXPECT_EQ(SingleString(counts), "1999:7 2025:1 2026:40");

    page = Post("recountKeptTables", {{"recount", "Count again"}});
    EXPECT_TRUE(Has(page, "The loans of each year were counted again from the history: 3 loans "
                          "in all."))
        << page;
    EXPECT_EQ(SingleString(counts), "2025:1 2026:2");
}

TEST_F(MaintenancePageTest, TheConfigurePageAndTheFixedBackupQuota) {
    std::string page = Show("configureDatabase");
    EXPECT_TRUE(Has(page, "<title>Configure the database for Playdex</title>"));
    EXPECT_TRUE(Has(page, "<form method=\"post\" action=\"createDatabase\">"));
    EXPECT_TRUE(Has(page, "name=\"confirmed\" value=\"yes\""));
    EXPECT_TRUE(Has(page, "<form method=\"post\" action=\"changeDiskSpace\">"));
    // The limit is mentioned only in answer to an attempt to change it. The 25Mb posted next is
    // answered with the fixed 10 Mb.
    EXPECT_FALSE(Has(page, "fixed at"));
    page = Post("changeDiskSpace", {{"diskspace", "25Mb"}, {"change", "Change"}});
    EXPECT_TRUE(Has(page, "The space kept for backups is fixed at 10 Mb")) << page;
}

TEST_F(MaintenancePageTest, TheInstallPageListsFoldersAndCreatesNone) {
    const std::string page = Show("install");
    EXPECT_TRUE(Has(page, "<h1>Install Playdex</h1>")) << page;
    EXPECT_TRUE(Has(page, "Database: " + HTMLEscape(Program().folders.dataFiles.string() + "/")));
    EXPECT_TRUE(Has(page, "Backups: " + HTMLEscape(Program().folders.backup.string() + "/")));
    // These two folders do not exist in the test. The page reports them, and the checks at the end
    // make sure that it did not create them on the way.
    EXPECT_TRUE(Has(page, "Cannot create folder " +
                              HTMLEscape(Program().folders.programImages.string() + "/")));
    EXPECT_TRUE(Has(
        page, "Cannot create folder " + HTMLEscape(Program().folders.userGuide.string() + "/")));
    EXPECT_FALSE(fs::exists(Program().folders.programImages));
    EXPECT_FALSE(fs::exists(Program().folders.userGuide));
}

TEST_F(MaintenancePageTest, AboutNamesTheLibrariesWithTheirRealVersions) {
    const std::string page = Show("about");
    EXPECT_TRUE(Has(page, "<title>About Playdex 7.0.97</title>")) << page;
    EXPECT_TRUE(Has(page, "Playdex uses:"));
    // The version is asked of the SQLite library in use, so the test goes on holding when that
    // library is updated.
    EXPECT_TRUE(
        Has(page, "\">SQLite</a> " + std::string(sqlite3_libversion()) + " (public domain)"));
    // Goes through the program's own list, so a library added there is checked without a change
    // here.
    for (const TLibraryUsed& library : LibrariesUsed())
        EXPECT_TRUE(Has(page, ">" + HTMLEscape(library.name) + "</a>")) << library.name;
}

TEST_F(MaintenancePageTest, TimingsShowsTheStatementsItMeasured) {
    AddToy("AB 0001/01", "AB1/1", "Ark");
    AddToy("AB 0002/01", "AB2/1", "Ball");
    AddHistory("AB 0001/01", 5, "2020-01-01", "2020-01-08");
    const std::string page = Show("timings");
    EXPECT_TRUE(Has(page, "<h1>Query execution times</h1>")) << page;
    const TQueryTimingStore& store = Components().queryTimes;
    const std::vector<TQueryTimes> rows = QueryTimesRows(store);
    // Two toys but two statements, not three: the graph's statement is the same for both toys and
    // is recorded as one, with a count of 2. ASSERT guards the use of rows[1].
    ASSERT_EQ(rows.size(), 2u) << "the toy numbers, then the loan graph of each toy";
    EXPECT_EQ(store.Measurements()[1].count, 2u);
    EXPECT_TRUE(Has(rows[1].sql, "from History"));
    EXPECT_TRUE(
        Has(page, "Average execution time: " + std::to_string(AverageOfSamples(store)) + "(ms)"));
    for (const TQueryTimes& row : rows) {
        EXPECT_TRUE(Has(page, "<img src=\"" + row.name + "\"")) << row.name;
        // The start of the statement is enough to recognise it. The text is escaped before it is
        // cut, so that the 40 characters match what the page holds.
        EXPECT_TRUE(Has(page, HTMLEscape(row.sql).substr(0, 40)));
    }
    EXPECT_TRUE(Has(page, "graph.sparkline.timing.png?id=2"));
    EXPECT_TRUE(Has(page, "Timings of 2 queries"));
}

// The mean is taken over samples, not over statements: (3 + 5 + 10) / 3 = 6, whereas averaging the
// two statements' own means, 4 and 10, would give 7. An empty store gives 0 instead of dividing by
// nothing.
TEST(AverageOfSamplesTest, TheMeanOfEverySample) {
    TQueryTimingStore store;
    EXPECT_EQ(AverageOfSamples(store), 0);
    store.Record("a", 3);
    store.Record("a", 5);
    store.Record("b", 10);
    EXPECT_EQ(AverageOfSamples(store), 6);
}

TEST_F(MaintenancePageTest, TheToyPageShowsTheToyAskedFor) {
    AddToy("AB 0001/01", "AB1/1", "Ark <big>", "2015-06-01");
    // Money is stored in ten-thousandths of a pound: 125000 shows as £12.50 and 5000 as £0.50. The
    // update needs no condition because there is a single toy.
    ExecSQL(
        "update Toys set Manufacturer = 'Tinker', Price = 125000, PriceCur = 'GBP', "
        "HireCharge = 5000, HireChargeCur = 'GBP', Branch = 'NTH'");
    std::string page = Show("viewStock?stockNumber=AB1/1");
    EXPECT_TRUE(Has(page, "<td>Ark &lt;big&gt;</td>")) << page;
    EXPECT_TRUE(Has(page, "<td>Tinker</td>"));
    // Dates are stored year first and shown day first.
    EXPECT_TRUE(Has(page, "<td>01/06/2015</td>"));
    EXPECT_TRUE(Has(page, "<td>NTH</td>"));
    EXPECT_TRUE(Has(page, "<td>£12.50</td>"));
    EXPECT_TRUE(Has(page, "<td>£0.50</td>"));
    // The toy was asked for as AB1/1, but the graph's address carries the stored form of the
    // number, and the graph starts at the toy's own date.
    EXPECT_TRUE(
        Has(page, "src=\"" +
                      HTMLEscape(makeURL("graph.LoanOfToy.png",
                                         {"stockItem", "AB 0001/01", "dateFrom", "01/06/2015"})) +
                      "\""));
    // Here the number stops after the slash, leaving out the copy, so that the graph is about all
    // copies of the toy.
    EXPECT_TRUE(Has(
        page, "src=\"" +
                  HTMLEscape(makeURL("graph.LoanOfDuplicateToys.png", {"stockItem", "AB 0001/"})) +
                  "\""));
    EXPECT_TRUE(Has(page, "This Toy is not on loan "));
    for (const char* link :
         {"bookout://AB1/1", "history://AB1/1", "calendartoy://AB1/1", "toy://AB1/1\">Edit",
          "toy://AB1/1\">Delete", "toy://AB1/1\">Duplicate", "toy://AB1/1\">Add Picture"})
        EXPECT_TRUE(Has(page, link)) << link;

    AddMember(7, "Ann");
    AddLoan("AB 0001/01", 7, "2024-01-02", "2024-01-16");
    page = Show("viewStock?stockNumber=AB1/1");
    EXPECT_TRUE(Has(page, "This Toy is on loan to member 7 since 02/01/2024, due back 16/01/2024"))
        << page;
    // Once the toy is on loan, the link to book it in takes the place of the one to book it out.
    EXPECT_TRUE(Has(page, "bookin://AB1/1"));
    EXPECT_FALSE(Has(page, "bookout://"));
}

// The second number is markup, which must come back escaped in the message. No part of a toy's
// page may appear around it, neither the price nor a graph.
TEST_F(MaintenancePageTest, ANumberThatFindsNoToySaysSo) {
    for (const std::string& typed : {std::string("ZZ9/1"), std::string("<b>")}) {
        const std::string page = Show("viewStock?stockNumber=" + PercentEncode(typed));
        EXPECT_TRUE(Has(page, "No toy has number " + HTMLEscape(typed) + ".")) << page;
        EXPECT_FALSE(Has(page, "Cost price"));
        EXPECT_FALSE(Has(page, "graph."));
    }
}

// The word is still accepted, but its answer is an empty document, and neither the toys nor the
// backups are touched.
TEST_F(MaintenancePageTest, StockAgeShowsNothingAndChangesNothing) {
    AddToy("AB 0001/01", "AB1/1", "Ark");
    EXPECT_EQ(Show("stockAge"), "");
    EXPECT_EQ(Toys(), 1);
    EXPECT_TRUE(Backups().empty());
}

}  // namespace
}  // namespace playdex::testing
