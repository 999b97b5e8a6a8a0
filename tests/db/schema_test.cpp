/*
 * Checks the table registry against the CREATE statements held as resources, then checks the code
 * that turns those statements into database files. The tests run real SQLite databases, in memory
 * or in a scratch folder, and read them back through TRawDb, whose rows arrive as text with
 * columns joined by "|". The later tests call CreateDatabaseFile on an absent, a healthy and a
 * damaged file, and make it fail to see that the old file survives. Altered swaps single
 * statements to force such failures part way, and the fixture's fixed backup time makes the names
 * of backup files predictable.
 */
#include "db/schema.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <tuple>

#include "base/log_appenders.h"
#include "base/logging.h"
#include "base/resources.h"
#include "db/raw_db.h"
#include "support/log_capture.h"

namespace playdex {
namespace {

using playdex::testing::TLogCapture;
using playdex::testing::TRawDb;

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string and no error, so a missing file shows only when the expected content is not empty.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The compiled-in statements with some replaced or taken away.
TResourceLookup Altered(std::map<std::string, std::optional<std::string>> changes) {
    // The map moves into the closure, and the views returned for replaced statements point into
    // it. They hold only as long as the closure lives.
    return
        [changes = std::move(changes)](std::string_view name) -> std::optional<std::string_view> {
            auto found = changes.find(std::string(name));
            // A name not listed falls through to the real resource, one mapped to nullopt is
            // reported as absent, and one mapped to text gives that text. Mapping only
            // SQL_CREATETABLE_BRANCH to nullopt thus leaves the other ten tables with their real
            // statements.
            if (found == changes.end()) return FindResource(name);
            if (!found->second) return std::nullopt;
            return std::string_view(*found->second);
        };
}

// GoogleTest builds a new fixture for each test, so no test sees files made by another. The
// constructor prepares folders and names only; the tests make the databases themselves.
class SchemaTest : public ::testing::Test {
  protected:
    SchemaTest() {
        std::string name = (fs::temp_directory_path() / "playdex-schema-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so it needs the writable buffer of a
        // local string and not a literal.
        root = ::mkdtemp(name.data());
        file = root / "data" / "Playdex(v70).abs";
        // Only the parent folder is made. The file itself must stay absent, because the test for a
        // new file relies on there being nothing to back up.
        fs::create_directories(file.parent_path());
        // The backup folder is named but not created, so its existence later shows whether a
        // backup was attempted.
        backup.folder = root / "backup";
        // A fixed time, which backup names spell as "2024-03-05 Tue 141502".
        backup.when = ComposeDateTime(EncodeDate(2024, 3, 5), EncodeTime(14, 15, 2));
    }
    // Databases opened as locals of a test body are closed by now, since the body ends before the
    // fixture is destroyed.
    ~SchemaTest() override { fs::remove_all(root); }

    fs::path root, file;
    TBackupOptions backup;
};

// ---- the registry and the statements agree ----

TEST_F(SchemaTest, EachResourceMakesExactlyItsTableAsTheRegistryDescribesIt) {
    // Stops an empty or shortened registry from passing the loop below without checking anything.
    ASSERT_EQ(SchemaTables().size(), 11u);
    for (const TTableDef& table : SchemaTables()) {
        SCOPED_TRACE(std::string(table.name));
        // A new in-memory database for each table, so sqlite_master lists only what this one
        // statement made.
        TRawDb db(":memory:");
        std::optional<std::string_view> sql =
            FindResource(CreateTableResourceName(table.manifestName));
        // Must be an ASSERT, as dereferencing an empty optional on the next line would be
        // undefined.
        ASSERT_TRUE(sql);
        db.Exec(std::string(*sql));

        // Exactly one table may result, spelled as in the registry: the comparison is
        // case-sensitive although SQLite's own name lookup is not.
        EXPECT_EQ(db.Rows("SELECT name FROM sqlite_master WHERE type = 'table'"),
                  std::vector<std::string>{std::string(table.name)});
        std::vector<std::string> expectedColumns, expectedIndexes;
        for (const TColumnDef& column : table.columns)
            expectedColumns.push_back(std::string(column.name) + "|" +
                                      std::string(SqlType(column.kind)));
        // The lists are compared in order, so the registry must give its columns in the order of
        // the CREATE TABLE statement, with the same type names.
        EXPECT_EQ(
            db.Rows("SELECT name, type FROM pragma_table_info('" + std::string(table.name) + "')"),
            expectedColumns);
        // pk is a column's place in the primary key counted from 1, and 0 for columns outside it,
        // so this row names the key's first column.
        EXPECT_EQ(db.Rows("SELECT name FROM pragma_table_info('" + std::string(table.name) +
                          "') WHERE pk = 1"),
                  std::vector<std::string>{"Oid"});

        for (const TIndexDef& index : table.indexes) {
            std::string columns;
            for (std::string_view column : index.columns)
                columns += (columns.empty() ? "" : ",") + std::string(column);
            // Builds the same text as the query below. The non-unique index on MemNum and Borrowed
            // becomes "History_MemNumBorrowedIndex|0|MemNum,Borrowed".
            expectedIndexes.push_back(std::string(index.name) + "|" + (index.unique ? "1" : "0") +
                                      "|" + columns);
        }
        // The registry may list indexes in any order; sorting lines them up with the query, which
        // orders by name.
        std::sort(expectedIndexes.begin(), expectedIndexes.end());
        // Origin 'c' keeps the indexes made by CREATE INDEX and leaves out those SQLite adds
        // itself for PRIMARY KEY or UNIQUE constraints. The inner ORDER BY seqno lists the columns
        // in key order, which matters for an index over several columns.
        EXPECT_EQ(db.Rows("SELECT l.name, l.\"unique\", (SELECT group_concat(name, ',') FROM "
                          "(SELECT name FROM pragma_index_info(l.name) ORDER BY seqno)) "
                          "FROM pragma_index_list('" +
                          std::string(table.name) + "') l WHERE l.origin = 'c' ORDER BY l.name"),
                  expectedIndexes);
    }
}

TEST_F(SchemaTest, WidthsBelongToTextColumnsOnlyAndIndexNamesAreUnique) {
    std::set<std::string> indexNames;
    std::size_t indexCount = 0;
    for (const TTableDef& table : SchemaTables()) {
        // Works both ways: a text column without a width fails, and so does a width on a column of
        // another kind.
        for (const TColumnDef& column : table.columns)
            EXPECT_EQ(column.width > 0, column.kind == TFieldKind::String)
                << table.name << "." << column.name;
        for (const TIndexDef& index : table.indexes) {
            // Index names share one namespace across a whole SQLite database, so a name used for
            // two tables would make the second CREATE INDEX fail. The set swallows repeats, and
            // the sizes then differ.
            indexNames.insert(std::string(index.name));
            ++indexCount;
        }
    }
    EXPECT_EQ(indexNames.size(), indexCount);
    EXPECT_EQ(indexCount, 30u);
}

TEST_F(SchemaTest, TheManifestGivesTheTablesInTheOrderOfCreation) {
    const std::vector<std::string> lines = ReadManifest();
    ASSERT_EQ(lines.size(), SchemaTables().size());
    EXPECT_EQ(lines[0], "HISTORY");
    EXPECT_EQ(lines[1], " VISIT");  // the blank stays; the resource name drops it
    EXPECT_EQ(CreateTableResourceName(lines[1]), "SQL_CREATETABLE_VISIT");
    // Ties manifest and registry together by position. A table added to one of them, or moved in
    // it, must be added or moved in the other.
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(CreateTableResourceName(lines[i]),
                  "SQL_CREATETABLE_" + std::string(SchemaTables()[i].manifestName));
    EXPECT_EQ(TableNames(), (std::vector<std::string>{
                                "History", "Visit", "Branch", "Children", "ExtraField", "MemberFee",
                                "Members", "Reservation", "ToyCategory", "ToyLoan", "Toys"}));
}

// ---- making the tables ----

TEST_F(SchemaTest, CreateTablesMakesEveryTableAndIndexAndMissingTablesNamesTheDropped) {
    TRawDb db(root / "tables.db");
    // An empty database lacks every table, and the missing ones are reported in the order of
    // TableNames.
    EXPECT_EQ(MissingTables(db.handle), TableNames());
    CreateTables(db.handle);
    EXPECT_TRUE(MissingTables(db.handle).empty());
    // Indexes that SQLite makes for constraints have no SQL text, so the condition on sql leaves
    // only those created by statement.
    EXPECT_EQ(
        db.Rows("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"),
        std::vector<std::string>{"30"});

    // The cases run one after the other on the same database and their drops add up, so Visit is
    // still missing in the second. Toys is dropped before History there but reported last, because
    // the answer follows the order of creation.
    const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> cases = {
        {{"visit"}, {"Visit"}},  // found without regard to case
        {{"TOYS", "History"}, {"History", "Visit", "Toys"}},
    };
    for (const auto& [drop, expected] : cases) {
        for (const std::string& table : drop) db.Exec("DROP TABLE " + table);
        EXPECT_EQ(MissingTables(db.handle), expected);
    }
}

TEST_F(SchemaTest, IndexesADatabaseLacksAreAddedOnTheTablesItHas) {
    TRawDb db(root / "older.db");
    CreateTables(db.handle);
    // One row of data, counted again at the end to show that adding indexes leaves the table's
    // content alone.
    db.Exec(
        "INSERT INTO History (ToyNum, MemNum, Borrowed, Returned) "
        "VALUES ('AB1', 1, '2020-01-02', '2020-01-09')");
    db.Exec("DROP INDEX History_ReturnedIndex");
    db.Exec("DROP INDEX Members_JoinedIndex");
    db.Exec("DROP INDEX History_MemNumBorrowedIndex");
    // Dropping a table takes its indexes with it. AddMissingIndexes must pass over a table that is
    // not there, neither failing nor making it.
    db.Exec("DROP TABLE Reservation");
    AddMissingIndexes(db.handle);
    const std::string count =
        "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL";
    // From 30 indexes, three were dropped by name and two went with Reservation, leaving 25; the
    // three on existing tables come back, which gives 28.
    EXPECT_EQ(db.Rows(count), std::vector<std::string>{"28"});  // less the two of Reservation
    // sqlite_master keeps the text of the statement, so this fixes the spelling of what
    // AddMissingIndexes runs, down to the order of the columns.
    EXPECT_EQ(db.Rows("SELECT sql FROM sqlite_master WHERE name = 'History_ReturnedIndex'"),
              std::vector<std::string>{"CREATE INDEX History_ReturnedIndex ON History (Returned)"});
    EXPECT_EQ(
        db.Rows("SELECT sql FROM sqlite_master WHERE name = 'History_MemNumBorrowedIndex'"),
        std::vector<std::string>{
            "CREATE INDEX History_MemNumBorrowedIndex ON History (MemNum, Borrowed)"});
    EXPECT_EQ(db.Rows("SELECT count(*) FROM History"), std::vector<std::string>{"1"});
    AddMissingIndexes(db.handle);  // nothing more to do
    EXPECT_EQ(db.Rows(count), std::vector<std::string>{"28"});
}

TEST_F(SchemaTest, TablesAreMadeAllOrNone) {
    struct TCase {
        const char* name;
        std::map<std::string, std::optional<std::string>> changes;
        std::string messageStart;
        std::string causeClass;
    };
    // Both failures strike part way: ToyCategory is ninth in the order of creation and Branch
    // third, so tables made before them have to be undone. The message carries the SQL after the
    // table's name only where there was a statement to show.
    const std::vector<TCase> cases = {
        {"broken statement",
         {{"SQL_CREATETABLE_TOYCATEGORY", "CREATE TABLE ToyCategory (Oid INTEGER PRIMARY KEY,"}},
         "ECannotCreateTableException:  TOYCATEGORY\r\nCREATE TABLE ToyCategory (",
         "ESqliteException"},
        {"missing statement",
         {{"SQL_CREATETABLE_BRANCH", std::nullopt}},
         "ECannotCreateTableException:  BRANCH",
         "EMissingRCDATAResource"},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.name);
        TRawDb db(":memory:");
        try {
            CreateTables(db.handle, Altered(test.changes));
            ADD_FAILURE() << "no exception";
        } catch (const ECannotCreateTableException& e) {
            // rfind with position 0 can match only at the very start, so this tests the beginning
            // of the message without searching the rest.
            EXPECT_EQ(std::string(e.what()).rfind(test.messageStart, 0), 0u) << e.what();
            ASSERT_TRUE(e.Cause());
            // The cause is held as an exception pointer and can be inspected only by throwing it
            // again. The ASSERT before this matters, since rethrowing a null pointer is undefined.
            try {
                std::rethrow_exception(e.Cause());
            } catch (const std::exception& cause) {
                EXPECT_EQ(ExceptionClassName(cause), test.causeClass);
                if (test.causeClass == "EMissingRCDATAResource") {
                    EXPECT_NE(
                        std::string(cause.what()).find("Name of resource: SQL_CREATETABLE_BRANCH"),
                        std::string::npos);
                }
            }
        }
        // Tables created before the failing one must be gone too, so the list of missing tables is
        // the full list again.
        EXPECT_EQ(MissingTables(db.handle), TableNames());
        // SQLite reports 1 here only outside a transaction. A transaction left open would make the
        // caller's next BEGIN fail.
        EXPECT_EQ(sqlite3_get_autocommit(db.handle), 1);  // no transaction left open
    }
}

TEST_F(SchemaTest, UniqueIndexesRefuseDuplicates) {
    TRawDb db(":memory:");
    CreateTables(db.handle);
    struct TCase {
        std::string first, second;
        bool refused;
    };
    // Each second statement repeats only the column under test where it can. The second ToyLoan
    // has another member and another date, so ToyNum alone must be what is unique.
    const std::vector<TCase> cases = {
        {"INSERT INTO ToyCategory (Category, Name) VALUES ('AB', 'Puzzles')",
         "INSERT INTO ToyCategory (Category, Name) VALUES ('AB', 'Other')", true},
        {"INSERT INTO ToyLoan (ToyNum, MemNum, Borrowed) VALUES ('A1', 1, '2024-03-01')",
         "INSERT INTO ToyLoan (ToyNum, MemNum, Borrowed) VALUES ('A1', 2, '2024-03-02')", true},
        {"INSERT INTO Members (MemNum) VALUES (7)", "INSERT INTO Members (MemNum) VALUES (7)",
         true},
        {"INSERT INTO Toys (ToyNum, UserToyNum) VALUES ('T1', 'U1')",
         "INSERT INTO Toys (ToyNum, UserToyNum) VALUES ('T1', 'U2')", true},
        {"INSERT INTO Toys (ToyNum, UserToyNum) VALUES ('T5', 'U5')",
         "INSERT INTO Toys (ToyNum, UserToyNum) VALUES ('T6', 'U5')", true},
        {"INSERT INTO Branch (Code) VALUES ('MAIN')", "INSERT INTO Branch (Code) VALUES ('MAIN')",
         true},
        {"INSERT INTO Visit (VisitDate, MemNum, Branch) VALUES ('2024-03-05', 1, 'MAIN')",
         "INSERT INTO Visit (VisitDate, MemNum, Branch) VALUES ('2024-03-05', 1, 'MAIN')", true},
        // Two members on one day, and one member on two days, are both fine.
        {"INSERT INTO Visit (VisitDate, MemNum, Branch) VALUES ('2024-03-06', 1, 'MAIN')",
         "INSERT INTO Visit (VisitDate, MemNum, Branch) VALUES ('2024-03-06', 2, 'MAIN')", false},
        {"INSERT INTO Visit (VisitDate, MemNum, Branch) VALUES ('2024-03-07', 3, 'MAIN')",
         "INSERT INTO Visit (VisitDate, MemNum, Branch) VALUES ('2024-03-08', 3, 'MAIN')", false},
        // History keeps every loan of a toy.
        {"INSERT INTO History (ToyNum, Borrowed) VALUES ('A1', '2024-01-01')",
         "INSERT INTO History (ToyNum, Borrowed) VALUES ('A1', '2024-01-01')", false},
    };
    // The cases share one database and their rows pile up, so a new case must use values no
    // earlier case has inserted. That is why the visits fall on different days from case to case.
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.second);
        db.Exec(test.first);
        // The expected value is SQLite's extended code, which tells a unique index apart from
        // other broken constraints.
        EXPECT_EQ(db.Try(test.second), test.refused ? SQLITE_CONSTRAINT_UNIQUE : SQLITE_OK);
    }
}

TEST_F(SchemaTest, DatesDefaultToTheZeroDateAndAreNeverNull) {
    TRawDb db(":memory:");
    CreateTables(db.handle);
    db.Exec("INSERT INTO Members (MemNum, Name) VALUES (1, 'Current')");
    db.Exec("INSERT INTO Members (MemNum, Name, DateLeft) VALUES (2, 'Gone', '2023-06-30')");
    // Dates written as year, month and day compare correctly as text: '1899-12-30' sorts before
    // '1900-01-01' and '2023-06-30' after it. Members who have not left are found this way,
    // without a test for NULL.
    EXPECT_EQ(db.Rows("SELECT Name, Joined, DateLeft FROM Members WHERE DateLeft < '1900-01-01'"),
              std::vector<std::string>{"Current|1899-12-30|1899-12-30"});
    // A default applies only when the column is left out. An explicit NULL is not replaced by it,
    // and NOT NULL refuses it.
    EXPECT_EQ(db.Try("INSERT INTO Members (MemNum, DateLeft) VALUES (3, NULL)"),
              SQLITE_CONSTRAINT_NOTNULL);
    // Every date column of every table has the same default.
    for (const TTableDef& table : SchemaTables()) {
        for (const TColumnDef& column : table.columns) {
            if (column.kind != TFieldKind::Date && column.kind != TFieldKind::DateTime) continue;
            // dflt_value is the source text of the default, so the quotes around the date are part
            // of the expected string; the 1 after the bar is the NOT NULL flag.
            EXPECT_EQ(db.Rows("SELECT dflt_value, \"notnull\" FROM pragma_table_info('" +
                              std::string(table.name) + "') WHERE name = '" +
                              std::string(column.name) + "'"),
                      std::vector<std::string>{"'1899-12-30'|1"})
                << table.name << "." << column.name;
        }
    }
}

// ---- widths ----

TEST_F(SchemaTest, WidthsAreLookedUpWithoutRegardToCase) {
    // Width 0 means the column exists but has no limit, as for MemNum, a number, and for Notes of
    // Children, which unlike Notes of ToyCategory is not a String column.
    const std::vector<std::tuple<std::string, std::string, int>> cases = {
        {"Members", "Name", 72},          {"Members", "Title", 10},       {"toys", "toynum", 10},
        {"ToyCategory", "Notes", 255},    {"Members", "MemNum", 0},       {"Children", "Notes", 0},
        {"Reservation", "stockItem", 10}, {"History", "SavedByUser", 20},
    };
    for (const auto& [table, column, width] : cases)
        EXPECT_EQ(MaxWidth(table, column), width) << table << "." << column;
    // An unknown column or table throws instead of giving 0, so a misspelt name cannot pass for a
    // column without a limit.
    EXPECT_THROW(MaxWidth("Members", "Nickname"), std::invalid_argument);
    EXPECT_THROW(MaxWidth("Borrowers", "Name"), std::invalid_argument);
}

TEST_F(SchemaTest, CheckWidthsCountsCharactersNotBytes) {
    std::string name72;
    for (int i = 0; i < 72; ++i) name72 += "\xC3\xA9";  // é: two bytes, one character
    const std::string title11 = "Professorss";
    // Name has 72 characters in 144 bytes and just fits. MemNum has no width, so 500 digits pass,
    // and an empty text always fits; only Title, with 11 characters for 10, is reported.
    const std::vector<TWidthViolation> violations =
        CheckWidths("Members", {{"Name", name72},
                                {"Title", title11},
                                {"MemNum", std::string(500, '9')},
                                {"LastName", ""}});
    // A violation holds the column, its limit and the actual length in characters.
    EXPECT_EQ(violations, (std::vector<TWidthViolation>{{"Title", 10, 11}}));
    EXPECT_EQ(CheckWidths("Members", {{"Name", name72 + "x"}}),
              (std::vector<TWidthViolation>{{"Name", 72, 73}}));
    EXPECT_THROW(CheckWidths("Members", {{"Nickname", "x"}}), std::invalid_argument);
}

// ---- making a database file ----

TEST_F(SchemaTest, ANewFileGetsEveryTableAndNoBackup) {
    // The capture must exist before the call it watches. Debug level is needed because the CREATE
    // statements are logged at that level.
    TLogCapture log(LevelDebug);
    CreateDatabaseFile(file, backup);
    TRawDb db(file);
    EXPECT_TRUE(MissingTables(db.handle).empty());
    EXPECT_EQ(db.Rows("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    // The database is built beside its final place under the name with ".new", and no such file
    // may remain once it has succeeded.
    EXPECT_FALSE(fs::exists(file.string() + ".new"));
    EXPECT_FALSE(fs::exists(backup.folder));
    EXPECT_TRUE(log.Has(LevelInfo, "Creating new database: " + file.string()));
    EXPECT_TRUE(log.Has(LevelInfo, "Created database " + file.string()));
    EXPECT_TRUE(log.Has(LevelDebug, "CREATE TABLE Toys"));
}

TEST_F(SchemaTest, ReplacingADatabaseBacksItUpFirstAndLeavesEmptyTables) {
    {
        // The inner block closes this connection before the file is replaced.
        TRawDb old(file);
        // WAL mode is recorded in the file itself, so the old database is still in that mode when
        // the backup is taken.
        old.Exec("PRAGMA journal_mode=WAL");
        CreateTables(old.handle);
        old.Exec("INSERT INTO Toys (ToyNum, Name) VALUES ('A1', 'Old toy')");
    }
    // A file left behind by an attempt that died is cleared away.
    std::ofstream(file.string() + ".new") << "half made";

    TLogCapture log(LevelDebug);
    CreateDatabaseFile(file, backup);

    const fs::path expected =
        backup.folder / ("Backup of Playdex(v70) taken at 2024-03-05 Tue 141502 - Before being "
                         "replaced by new database at 2024-03-05 Tue 141502.abs");
    ASSERT_TRUE(fs::exists(expected));
    {
        // Opening the backup as a database and reading the old row shows that it is usable, not
        // merely present.
        TRawDb saved(expected);
        EXPECT_EQ(saved.Rows("SELECT Name FROM Toys"), std::vector<std::string>{"Old toy"});
    }
    TRawDb db(file);
    EXPECT_TRUE(MissingTables(db.handle).empty());
    // The replacement starts empty: the old toy lives on in the backup only.
    for (const std::string& table : TableNames())
        EXPECT_EQ(db.Rows("SELECT count(*) FROM " + table), std::vector<std::string>{"0"}) << table;
    EXPECT_FALSE(fs::exists(file.string() + ".new"));
    EXPECT_TRUE(log.Has(LevelWarn, "Making a backup of " + file.string()));
    EXPECT_TRUE(log.Has(LevelInfo, "Made backup " + expected.string()));
}

TEST_F(SchemaTest, ADamagedDatabaseIsKeptAsItWasAndReplaced) {
    // A run of one letter lacks the header SQLite looks for, so the file cannot be read as a
    // database and an ordinary backup of it must fail.
    const std::string damaged(8192, 'z');
    std::ofstream(file, std::ios::binary) << damaged;
    TLogCapture log(LevelDebug);
    CreateDatabaseFile(file, backup);

    const fs::path kept = backup.folder / BackupFileName(
                                              "[Before being replaced by new database at "
                                              "2024-03-05 Tue 141502]",
                                              backup.when);
    // Compared byte by byte, since the kept file cannot be opened as a database. The failed backup
    // is logged as an error, yet the new database is still made.
    EXPECT_EQ(ReadBytes(kept), damaged);
    EXPECT_TRUE(log.Has(LevelError, "EBackupDatabaseException"));
    TRawDb db(file);
    EXPECT_TRUE(MissingTables(db.handle).empty());
}

TEST_F(SchemaTest, AFailedCreationLeavesTheOldFileUntouched) {
    {
        TRawDb old(file);
        CreateTables(old.handle);
        old.Exec("INSERT INTO Members (MemNum, Name) VALUES (1, 'Kept')");
    }
    // Read after the connection above has closed, so that nothing more is written to the file
    // between this snapshot and the comparison.
    const std::string before = ReadBytes(file);

    struct TCase {
        const char* name;
        std::function<void()> create;
        std::string exceptionClass;
        std::string logged;  // the failure's own message, at error level
    };
    const std::vector<TCase> cases = {
        {"a statement fails",
         [&] {
             // Toys is last in the order of creation, so the failure comes when the other ten
             // tables are already in the new file.
             CreateDatabaseFile(
                 file, backup,
                 Altered({{"SQL_CREATETABLE_TOYS", "CREATE TABLE Toys (Oid INTEGER"}}));
         },
         "ECannotCreateTableException", "ECannotCreateTableException:  TOYS\r\nCREATE TABLE Toys"},
        {"the new file cannot be made",
         [&] {
             // A folder now occupies the name the new file needs. It stays there afterwards, so
             // this case has to run last.
             fs::create_directory(file.string() + ".new");
             CreateDatabaseFile(file, backup);
         },
         "ECannotCreateDatabaseException",
         "Cannot build the new database at " + file.string() + ".new"},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.name);
        // A new capture for each case, so that a message logged by one cannot satisfy the check of
        // the next.
        TLogCapture log(LevelDebug);
        try {
            test.create();
            ADD_FAILURE() << "no exception";
        } catch (const EDatabaseException& e) {
            EXPECT_EQ(ExceptionClassName(e), test.exceptionClass);
            // The exception's own text stays general here, while the path that could not be built
            // goes to the log.
            if (test.exceptionClass == "ECannotCreateDatabaseException") {
                EXPECT_EQ(e.Text(), "Database creation failed");
            }
            EXPECT_TRUE(log.Has(LevelError, test.logged));
        }
        EXPECT_EQ(ReadBytes(file), before);
        // Asks for a regular file and not for mere existence, because the second case leaves its
        // folder under this name.
        EXPECT_FALSE(fs::is_regular_file(file.string() + ".new"));
    }
    EXPECT_TRUE(fs::is_directory(file.string() + ".new"));  // not ours to delete
}

}  // namespace
}  // namespace playdex
