// The SQLite engine on real files: settings, parameter markers, typed reads, navigation, errors,
// and statements finalised when the connection closes.
#include "db/sqlite_engine.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>
#include <vector>

#include "db/db_test_support.h"
#include "db/sqlite_table.h"

namespace playdex::testing {
namespace {

// Every test starts with its own engine.db, open and holding an empty Toys table with a unique
// index on ToyNum.
class SqliteEngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The second argument allows the file to be created; without it, opening a missing file
        // fails.
        database.Open(folder / "engine.db", true);
        database.ExecScript(
            "CREATE TABLE Toys (Oid INTEGER PRIMARY KEY, ToyNum TEXT NOT NULL, Name TEXT, "
            "Price INTEGER, Lent INTEGER, Weight REAL, Borrowed TEXT, Note BLOB);"
            "CREATE UNIQUE INDEX Toys_ToyNum ON Toys (ToyNum);");
    }

    // Gives the first column of the first row as text, so numeric settings are compared as strings
    // such as "5000".
    std::string Pragma(const std::string& name) {
        TSqliteStatement query(database);
        query.SetSQL("PRAGMA " + name);
        query.Open();
        return query.Field(0).AsString();
    }

    // The statement is a local, so its compiled form goes back to the connection when this
    // returns. Calls to this method therefore change the number of kept statements.
    void InsertToy(std::int64_t oid, const std::string& toyNum, const TSqlValue& name = {}) {
        TSqliteStatement insert(database);
        insert.SetSQL("INSERT INTO Toys (Oid, ToyNum, Name) VALUES (:Oid, :ToyNum, :Name)");
        insert.SetParam("Oid", oid);
        insert.SetParam("ToyNum", toyNum);
        insert.SetParam("Name", name);
        insert.Execute();
    }

    // The folder is declared before the database and so is destroyed after it: the connection
    // closes before its files are removed.
    TTempFolder folder;
    TSqliteDatabase database;
};

// A statement of a text used before runs on the compiled statement kept from then, with its new
// values; being read-only is checked at every use; closing the connection lets them all go.
TEST_F(SqliteEngineTest, CompiledStatementsAreKeptForTheNextOfTheSameText) {
    InsertToy(1, "AB1", TSqlValue("Ark"));
    InsertToy(2, "AB2", TSqlValue("Ball"));
    const std::string sql = "SELECT Name FROM Toys WHERE Oid = :Oid";
    // Taken as a baseline, since the inserts above already leave a compiled statement behind.
    const std::size_t before = database.KeptStatementCount();
    // The third pass repeats the first value, so a value or a row left over from the second pass
    // would show as "Ball".
    for (std::int64_t oid : {1, 2, 1}) {
        // Destroyed at the end of each pass, which hands the compiled statement back. The first
        // pass compiles it; the second and third take it out again, so the count falls back to the
        // baseline while they run.
        TSqliteStatement query(database, true);
        query.SetSQL(sql);
        query.SetParam("Oid", oid);
        query.Open();
        EXPECT_EQ(query.Field(0).AsString(), oid == 1 ? "Ark" : "Ball");
        // While in use it is not kept; afterwards it is, once.
        EXPECT_EQ(database.KeptStatementCount(), before);
    }
    EXPECT_EQ(database.KeptStatementCount(), before + 1);

    {
        // Leaves a compiled UPDATE among the kept ones, so that the read-only statement below asks
        // for exactly the same text.
        TSqliteStatement writer(database);
        writer.SetSQL("UPDATE Toys SET Name = 'Cart' WHERE Oid = 2");
        writer.Execute();
    }
    TSqliteStatement readOnly(database, true);
    readOnly.SetSQL("UPDATE Toys SET Name = 'Cart' WHERE Oid = 2");
    // Finding the text already compiled must not skip the check, or a read-only statement could
    // write.
    EXPECT_THROW(readOnly.Execute(), EDatabaseException);

    database.Close();
    EXPECT_EQ(database.KeptStatementCount(), 0u);
}

TEST_F(SqliteEngineTest, ConnectionRunsWithTheAgreedSettings) {
    // These settings belong to the connection's contract with its callers: a change to any of them
    // in Open has to be made here as well.
    EXPECT_EQ(Pragma("journal_mode"), "wal");
    EXPECT_EQ(Pragma("synchronous"), "2");  // FULL
    // In milliseconds, so a locked database is retried for five seconds before the call fails.
    EXPECT_EQ(Pragma("busy_timeout"), "5000");
    EXPECT_EQ(Pragma("foreign_keys"), "0");
    // A double-quoted string is a column name and nothing else.
    TSqliteStatement query(database);
    // By default SQLite reads an unknown double-quoted name as a string, which would turn a
    // misspelt column into a constant. With that turned off, the statement fails instead.
    query.SetSQL("SELECT \"abc\"");
    try {
        query.Open();
        FAIL() << "a double-quoted string was taken as a text";
    } catch (const ESqliteException& e) {
        EXPECT_NE(e.EngineMessage().find("no such column"), std::string::npos) << e.what();
    }
}

TEST_F(SqliteEngineTest, OpeningAMissingFileFailsUnlessAskedToCreate) {
    TSqliteDatabase other;
    auto missing = folder / "missing.db";
    try {
        other.Open(missing);
        FAIL() << "a missing file was opened";
    } catch (const ESqliteException& e) {
        // CANTOPEN counts as CannotWrite, the same kind that a full disk or a read-only database
        // gives.
        EXPECT_EQ(e.ResultCode(), SQLITE_CANTOPEN);
        EXPECT_EQ(e.Kind(), TDatabaseErrorKind::CannotWrite);
        EXPECT_NE(std::string(e.what()).find(missing.string()), std::string::npos);
    }
    EXPECT_FALSE(other.IsOpen());
    // The refused attempt must not leave an empty file behind, which a later open would take for a
    // database.
    EXPECT_FALSE(std::filesystem::exists(missing));
    // The same object is used again, so a failed Open has to leave it closed and ready for another
    // try.
    other.Open(missing, true);
    EXPECT_TRUE(other.IsOpen());
    EXPECT_TRUE(other.FileExists());
}

TEST_F(SqliteEngineTest, ABulkLoadRunsWithoutAJournalAndTheFileIsItsUsualSelfAfterwards) {
    // SQLite cannot take a file out of WAL mode while another connection has it open, so the
    // fixture's own connection must go first.
    database.Close();
    {
        TSqliteDatabase loading;
        loading.OpenForBulkLoad(folder / "engine.db");
        TSqliteStatement pragma(loading);
        pragma.SetSQL("PRAGMA journal_mode");
        pragma.Open();
        EXPECT_EQ(pragma.Field(0).AsString(), "off");
        // New SQL can be set on a statement whose result set is still open; it replaces the old
        // text and result.
        pragma.SetSQL("PRAGMA synchronous");
        pragma.Open();
        EXPECT_EQ(pragma.Field(0).AsString(), "0");
        loading.StartTransaction();
        TSqliteStatement insert(loading);
        // Prepared once and executed three times with new values. Positions count from 0 here,
        // unlike SQLite's own, which start at 1.
        insert.SetSQL("INSERT INTO Toys (Oid, ToyNum) VALUES (?, ?)");
        for (int i = 1; i <= 3; ++i) {
            insert.SetParam(0, i);
            insert.SetParam(1, "AB" + std::to_string(i));
            insert.Execute();
        }
        loading.Commit();
        // Puts the file back on an ordinary journal before the block closes the connection. With
        // the journal off, SQLite cannot roll back a transaction.
        loading.ExecScript("PRAGMA journal_mode=DELETE");
    }
    // A missing file is not made.
    TSqliteDatabase other;
    EXPECT_THROW(other.OpenForBulkLoad(folder / "missing.db"), ESqliteException);
    EXPECT_FALSE(std::filesystem::exists(folder / "missing.db"));
    database.Open(folder / "engine.db");
    // An ordinary Open sets WAL again, so nothing of the bulk load's settings stays with the file.
    EXPECT_EQ(Pragma("journal_mode"), "wal");
    TSqliteStatement count(database);
    count.SetSQL("SELECT count(*) FROM Toys");
    count.Open();
    EXPECT_EQ(count.Field(0).AsInteger(), 3);
}

TEST(ParameterMarkers, OneEntryPerMarkerInTextOrderAndOnePerNumber) {
    struct Case {
        std::string sql;
        std::vector<std::string> names;
        std::string translated;
    };
    // Named markers get a new number each time, while numbered ones share theirs. In "SELECT ?1,
    // :1, ?1" the first takes 1, ":1" is a name made of a digit and takes 2, and the last returns
    // to 1, leaving two names. Text in quotes, brackets, backquotes or comments, and a double
    // colon, must pass through unchanged.
    const std::vector<Case> cases = {
        {"SELECT * FROM t WHERE a = :MemNum OR b = :MemNum",
         {"MemNum", "MemNum"},
         "SELECT * FROM t WHERE a = ?1 OR b = ?2"},
        {"SELECT :1, ?, :Name", {"1", "", "Name"}, "SELECT ?1, ?2, ?3"},
        // A numbered marker written twice is one parameter; a bare "?" never repeats one.
        {"SELECT ?1, ?2, ?1, ?, ?", {"1", "2", "", ""}, "SELECT ?1, ?2, ?1, ?3, ?4"},
        {"SELECT ?1, :1, ?1", {"1", "1"}, "SELECT ?1, ?2, ?1"},
        {"SELECT '12:30', :x", {"x"}, "SELECT '12:30', ?1"},
        {"SELECT 'it''s :y', :z", {"z"}, "SELECT 'it''s :y', ?1"},
        {"SELECT \"odd:name\", [a:b], `c:d` FROM t",
         {},
         "SELECT \"odd:name\", [a:b], `c:d` FROM t"},
        {"SELECT 1 -- :gone\n, :kept", {"kept"}, "SELECT 1 -- :gone\n, ?1"},
        {"SELECT /* :gone */ :kept", {"kept"}, "SELECT /* :gone */ ?1"},
        {"SELECT x::text, :v", {"v"}, "SELECT x::text, ?1"},
        {"SELECT 1", {}, "SELECT 1"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> names;
        std::string translated;
        TranslateParameterMarkers(c.sql, names, translated);
        // The names stand in the order of the new numbers: the entry at index 0 belongs to ?1.
        EXPECT_EQ(names, c.names) << c.sql;
        EXPECT_EQ(translated, c.translated) << c.sql;
    }
}

TEST_F(SqliteEngineTest, ARepeatedMarkerTakesTwoPositionsBoundOneByOne) {
    TSqliteStatement query(database);
    query.SetSQL("SELECT :a AS first, :b AS middle, :a AS last");
    // Two markers named a and one named b make three parameters, because a repeated name is not
    // merged.
    ASSERT_EQ(query.ParamCount(), 3u);
    EXPECT_EQ(query.ParamName(0), "a");
    EXPECT_EQ(query.ParamName(2), "a");
    query.SetParam(0, 1);
    query.SetParam(1, 2);
    query.SetParam(2, 3);
    query.Open();
    EXPECT_EQ(query.FieldByName("first").AsInteger(), 1);
    EXPECT_EQ(query.FieldByName("last").AsInteger(), 3);
    // By name, every marker of the name is set.
    query.Close();
    // The name matches regardless of case and sets positions 0 and 2. Position 1 is not touched
    // and still holds 2, so values outlast Close.
    query.SetParam("A", 7);
    query.Open();
    EXPECT_EQ(query.FieldByName("first").AsInteger(), 7);
    EXPECT_EQ(query.FieldByName("middle").AsInteger(), 2);
    EXPECT_EQ(query.FieldByName("last").AsInteger(), 7);
    EXPECT_THROW(query.SetParam("nothing", 1), EDatabaseException);
    // The valid positions are 0 to 2, so 3 is the first one out of range.
    EXPECT_THROW(query.SetParam(3, 1), EDatabaseException);
}

TEST_F(SqliteEngineTest, AwkwardTextRoundTripsUnchangedThroughBoundParameters) {
    // Each text would change or break if it were pasted into the SQL or converted on the way:
    // quotes, a column's name, a leading zero, a line break, wildcards, markers and characters of
    // several bytes.
    const std::vector<std::string> texts = {
        "O'Brien's", "say \"hi\"", "Name",       "0123",      "Robert'); DROP TABLE Toys;--",
        "£5 or €5",  "",           "two\nlines", "100%_done", ":NotAMarker ?"};
    for (std::size_t i = 0; i < texts.size(); ++i)
        InsertToy(static_cast<std::int64_t>(i) + 1, "T" + std::to_string(i), texts[i]);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        TSqliteStatement select(database);
        select.SetSQL("SELECT Oid, Name FROM Toys WHERE Name = :Name");
        select.SetParam(0, texts[i]);
        select.Open();
        // Exactly one match shows that the comparison took the text literally. It is an ASSERT
        // because the lines after it read the row.
        ASSERT_EQ(select.RecordCount(), 1) << texts[i];
        EXPECT_EQ(select.Field(0).AsInteger(), static_cast<std::int64_t>(i) + 1);
        EXPECT_EQ(select.FieldByName("name").AsString(), texts[i]);
        // The empty string is the telling case: it must come back as a text without characters and
        // not as NULL.
        EXPECT_EQ(select.Field(1).Value().Kind(), TSqlValue::TKind::Text) << texts[i];
    }
}

TEST_F(SqliteEngineTest, ValuesAreStoredInTheirAgreedFormsAndReadBackTyped) {
    TDateTime borrowed = EncodeDate(2024, 2, 29);
    TSqliteStatement insert(database);
    insert.SetSQL(
        "INSERT INTO Toys (Oid, ToyNum, Lent, Price, Weight, Borrowed, Note) "
        "VALUES (:Oid, :ToyNum, :Lent, :Price, :Weight, :Borrowed, :Note)");
    // This is 2 to the power 53 plus 1. Passing through a double would turn it into
    // 9007199254740992.
    insert.SetParam("Oid", std::int64_t{9007199254740993});  // beyond a double's precision
    insert.SetParam("ToyNum", "A1");
    insert.SetParam("Lent", TSqlValue::Boolean(true));
    insert.SetParam("Price", TSqlValue::Currency(123450));
    insert.SetParam("Weight", TSqlValue::Float(2.5));
    // Date keeps only the day: 15:04:05 goes in, "2024-02-29" is stored, and reading it back gives
    // midnight of that day.
    insert.SetParam("Borrowed", TSqlValue::Date(ComposeDateTime(borrowed, EncodeTime(15, 4, 5))));
    insert.SetParam("Note", TSqlValue::Null());
    insert.Execute();
    EXPECT_EQ(insert.RowsAffected(), 1);

    TSqliteStatement select(database);
    // typeof shows how SQLite holds the values, so it proves that the flag and the price are
    // stored as integers, whatever the typed readers would make of them.
    select.SetSQL(
        "SELECT Oid, Lent, Price, Weight, Borrowed, Note, typeof(Lent), typeof(Price) FROM Toys");
    select.Open();
    EXPECT_EQ(select.FieldByName("Oid").AsInteger(), 9007199254740993);
    EXPECT_TRUE(select.FieldByName("Lent").AsBoolean());
    EXPECT_EQ(select.Field(6).AsString(), "integer");
    EXPECT_EQ(select.FieldByName("Price").AsCurrency(), 123450);
    EXPECT_EQ(select.Field(7).AsString(), "integer");
    EXPECT_DOUBLE_EQ(select.FieldByName("Weight").AsFloat(), 2.5);
    EXPECT_EQ(select.FieldByName("Borrowed").AsString(), "2024-02-29");
    EXPECT_EQ(select.FieldByName("Borrowed").AsDateTime(), borrowed);
    EXPECT_TRUE(select.FieldByName("Note").IsNull());
    // NULL reads as an empty text and as the zero date without an error, so callers who need to
    // tell it apart must ask IsNull.
    EXPECT_EQ(select.FieldByName("Note").AsString(), "");
    EXPECT_TRUE(select.FieldByName("Note").AsDateTime().IsZero());
    EXPECT_THROW(select.FieldByName("Missing"), EDatabaseException);
    // FindField answers -1 for an unknown column where FieldByName throws.
    EXPECT_EQ(select.FindField("missing"), -1);
}

TEST(SqlValue, ConversionsOfEachKind) {
    struct Case {
        TSqlValue value;
        std::string text;
        std::int64_t integer;
        bool flag;
    };
    // Float 2.5 becomes 3, so halves are neither cut off nor rounded to the even number. Text with
    // blanks around a number keeps them as text but reads as 17.
    const std::vector<Case> cases = {
        {TSqlValue::Null(), "", 0, false},
        {TSqlValue(42), "42", 42, true},
        {TSqlValue(0), "0", 0, false},
        {TSqlValue::Float(2.5), "2.5", 3, true},
        {TSqlValue(" 17 "), " 17 ", 17, true},
        {TSqlValue("0"), "0", 0, false},
        {TSqlValue::Boolean(true), "1", 1, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.AsString(), c.text);
        EXPECT_EQ(c.value.AsInteger(), c.integer) << c.text;
        // AsBoolean refuses the padded text that AsInteger accepts, so this row is left out here
        // and its exception is checked below.
        if (c.text != " 17 ") {
            EXPECT_EQ(c.value.AsBoolean(), c.flag) << c.text;
        }
    }
    EXPECT_TRUE(TSqlValue("True").AsBoolean());
    EXPECT_FALSE(TSqlValue("no").AsBoolean());
    EXPECT_THROW(TSqlValue("abc").AsInteger(), EConvertError);
    EXPECT_THROW(TSqlValue(" 17 ").AsBoolean(), EConvertError);
    // A text with a decimal point is not taken as a currency amount, even though it is a valid
    // number.
    EXPECT_THROW(TSqlValue("12.5").AsCurrency(), EConvertError);

    const TDateTime noon = ComposeDateTime(EncodeDate(2024, 1, 2), EncodeTime(12, 0, 0));
    // The zero date has a written form of its own, the same one the schema uses as the default of
    // its date columns.
    EXPECT_EQ(TSqlValue::Date(TDateTime()).AsString(), "1899-12-30");
    EXPECT_EQ(TSqlValue::Date(noon).AsString(), "2024-01-02");
    EXPECT_EQ(TSqlValue::DateTime(noon).AsString(), "2024-01-02 12:00:00");
    EXPECT_EQ(TSqlValue("2024-01-02 12:00:00").AsDateTime(), noon);
    // An empty text reads as the zero date, just as NULL does, and does not throw.
    EXPECT_TRUE(TSqlValue("").AsDateTime().IsZero());
}

TEST_F(SqliteEngineTest, ResultSetMovesLikeADesktopDataSet) {
    for (int i = 1; i <= 3; ++i) InsertToy(i, "T" + std::to_string(i), "Toy " + std::to_string(i));
    TSqliteStatement query(database);
    query.SetSQL("SELECT Oid, Name FROM Toys ORDER BY Oid");
    query.Open();
    EXPECT_EQ(query.RecordCount(), 3);
    EXPECT_TRUE(query.Bof());
    EXPECT_FALSE(query.Eof());
    EXPECT_EQ(query.RecNo(), 1);
    std::vector<std::int64_t> seen;
    // Next past the last row sets Eof, which is what ends the loop.
    for (; !query.Eof(); query.Next()) seen.push_back(query.Field(0).AsInteger());
    EXPECT_EQ(seen, (std::vector<std::int64_t>{1, 2, 3}));
    query.First();
    // MoveBy returns the steps really taken. From row 1 of 3 only two are possible, so 5 gives 2,
    // sets Eof and stays on row 3.
    EXPECT_EQ(query.MoveBy(5), 2);
    EXPECT_TRUE(query.Eof());
    EXPECT_EQ(query.RecNo(), 3);
    EXPECT_EQ(query.MoveBy(-1), -1);
    EXPECT_EQ(query.Field(0).AsInteger(), 2);
    // From row 2 there is one row to go back, so -4 gives -1 and sets Bof, with the cursor on row
    // 1.
    EXPECT_EQ(query.MoveBy(-4), -1);
    EXPECT_TRUE(query.Bof());
    query.Last();
    // Last sets Eof at once while row 3 stays readable, so a loop that tests Eof right after Last
    // never runs.
    EXPECT_TRUE(query.Eof());
    EXPECT_EQ(query.Field(1).AsString(), "Toy 3");
    EXPECT_TRUE(query.Locate("name", "Toy 2"));
    EXPECT_EQ(query.RecNo(), 2);
    // A search without a match leaves the cursor where it was, on row 2.
    EXPECT_FALSE(query.Locate("Name", "Toy 9"));
    EXPECT_EQ(query.RecNo(), 2);
    EXPECT_TRUE(query.Locate("Oid", 3));
    EXPECT_EQ(query.RecNo(), 3);

    TSqliteStatement none(database);
    none.SetSQL("SELECT Oid FROM Toys WHERE Oid < 0");
    none.Open();
    EXPECT_TRUE(none.Eof());
    EXPECT_EQ(none.RecordCount(), 0);
    // In an empty result RecNo is 0, and reading a field gives NULL instead of throwing.
    EXPECT_EQ(none.RecNo(), 0);
    EXPECT_TRUE(none.Field(0).IsNull());
}

TEST_F(SqliteEngineTest, EngineErrorsSayWhatTheyMean) {
    // The row the first two cases collide with, by Oid 1 and by ToyNum T1.
    InsertToy(1, "T1");
    struct Case {
        std::string name;
        std::string setup;
        std::string sql;
        int extendedCode;
        TDatabaseErrorKind kind;
    };
    // The order matters because a setup stays in force for the cases after it: query_only is
    // switched on for one and off again by the next. With SQLite's usual page of 4096 bytes, ten
    // pages hold 40960, so a blob of 200000 cannot fit.
    const std::vector<Case> cases = {
        {"primary key", "", "INSERT INTO Toys (Oid, ToyNum) VALUES (1, 'T2')",
         SQLITE_CONSTRAINT_PRIMARYKEY, TDatabaseErrorKind::PrimaryKey},
        {"unique index", "", "INSERT INTO Toys (Oid, ToyNum) VALUES (2, 'T1')",
         SQLITE_CONSTRAINT_UNIQUE, TDatabaseErrorKind::UniqueConstraint},
        {"not null", "", "INSERT INTO Toys (Oid) VALUES (3)", SQLITE_CONSTRAINT_NOTNULL,
         TDatabaseErrorKind::Other},
        {"read-only", "PRAGMA query_only=1", "INSERT INTO Toys (Oid, ToyNum) VALUES (4, 'T4')",
         SQLITE_READONLY, TDatabaseErrorKind::CannotWrite},
        {"full", "PRAGMA query_only=0; PRAGMA max_page_count=10",
         "INSERT INTO Toys (Oid, ToyNum, Note) VALUES (5, 'T5', zeroblob(200000))", SQLITE_FULL,
         TDatabaseErrorKind::CannotWrite},
        {"syntax", "", "INSERT INTO Toys VALUES (", SQLITE_ERROR, TDatabaseErrorKind::Other},
    };
    for (const auto& c : cases) {
        if (!c.setup.empty()) database.ExecScript(c.setup);
        TSqliteStatement statement(database);
        statement.SetSQL(c.sql);
        try {
            statement.Execute();
            ADD_FAILURE() << c.name << " did not fail";
        } catch (const ESqliteException& e) {
            // The extended code is needed to tell the primary key from a unique index, since both
            // share the plain code SQLITE_CONSTRAINT.
            EXPECT_EQ(e.ExtendedCode(), c.extendedCode) << c.name << ": " << e.what();
            EXPECT_EQ(e.Kind(), c.kind) << c.name;
            EXPECT_FALSE(e.EngineMessage().empty());
            // The message names the statement too.
            EXPECT_NE(std::string(e.what()).find(c.sql), std::string::npos) << c.name;
        }
    }
    // Extended codes of the I/O and read-only families must be recognised as well as the plain
    // ones. SQLITE_BUSY stays apart, since a lock held by another connection can pass.
    EXPECT_EQ(SqliteErrorKind(SQLITE_IOERR_WRITE), TDatabaseErrorKind::CannotWrite);
    EXPECT_EQ(SqliteErrorKind(SQLITE_IOERR_FSYNC), TDatabaseErrorKind::CannotWrite);
    EXPECT_EQ(SqliteErrorKind(SQLITE_READONLY_DBMOVED), TDatabaseErrorKind::CannotWrite);
    EXPECT_EQ(SqliteErrorKind(SQLITE_BUSY), TDatabaseErrorKind::Other);
    // The connection stays usable after every failure.
    database.ExecScript("PRAGMA max_page_count=1000000");
    // Needs query_only off and the page limit raised again, and uses an Oid and a ToyNum that no
    // case has taken.
    InsertToy(6, "T6");
}

TEST_F(SqliteEngineTest, StatementsThatCannotBeRunAreRefusedClearly) {
    struct Case {
        std::string sql;
        bool readOnly;
        std::string says;
    };
    const std::vector<Case> cases = {
        {"SELECT 1; SELECT 2", false, "only one statement"},
        {"SELECT @other", false, "parameter marker"},
        {"DELETE FROM Toys", true, "read-only"},
        {"-- nothing", false, "no statement"},
    };
    for (const auto& c : cases) {
        TSqliteStatement statement(database, c.readOnly);
        statement.SetSQL(c.sql);
        try {
            // The refusal has to come from Prepare, before anything runs; the DELETE must never
            // reach the table.
            statement.Prepare();
            ADD_FAILURE() << c.sql << " was prepared";
        } catch (const EDatabaseException& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
        // A refused statement must not be left half prepared, or a later call could run it.
        EXPECT_FALSE(statement.IsPrepared());
    }
    TSqliteStatement trailing(database);
    // A comment after the semicolon is not a second statement, so this runs where "SELECT 1;
    // SELECT 2" is refused.
    trailing.SetSQL("SELECT 1; -- done\n");
    EXPECT_NO_THROW(trailing.Open());
}

TEST_F(SqliteEngineTest, ClosingTheConnectionFinalisesLiveStatementsFirst) {
    InsertToy(1, "T1");
    TSqliteStatement open(database);
    open.SetSQL("SELECT Oid FROM Toys");
    open.Open();
    TSqliteStatement prepared(database);
    prepared.SetSQL("SELECT Name FROM Toys WHERE Oid = :Oid");
    prepared.Prepare();
    TSqliteStatement idle(database);
    // A statement counts as live from its construction: idle has no SQL yet and is still one of
    // the three.
    EXPECT_EQ(database.LiveStatementCount(), 3u);

    // SQLite refuses to close a connection with unfinalised statements; this must not.
    ASSERT_NO_THROW(database.Close());
    EXPECT_FALSE(database.IsOpen());
    // One has a result set and the other is only prepared; both must lose their compiled form and
    // remember why. Statement idle had nothing to lose, so its flag stays false below.
    for (TSqliteStatement* statement : {&open, &prepared}) {
        EXPECT_FALSE(statement->IsOpen());
        EXPECT_FALSE(statement->IsPrepared());
        EXPECT_TRUE(statement->ClosedByDatabase());
        try {
            statement->RecordCount();
            ADD_FAILURE() << "a closed result set was read";
        } catch (const EDatabaseException& e) {
            // The message has to give the closed database as the reason, so that it is not
            // mistaken for a statement nobody opened.
            EXPECT_NE(std::string(e.what()).find("database was closed"), std::string::npos);
        }
    }
    EXPECT_FALSE(idle.ClosedByDatabase());

    // Opening a statement opens the closed connection on the same file; its SQL is kept.
    open.Open();
    EXPECT_TRUE(database.IsOpen());
    EXPECT_EQ(open.RecordCount(), 1);
    // Reopening clears the flag, so it describes only the latest closing.
    EXPECT_FALSE(open.ClosedByDatabase());
}

TEST_F(SqliteEngineTest, AStatementOutlivesItsConnection) {
    // Held by pointer so that the connection can be destroyed while the statement is still in
    // scope.
    auto other = std::make_unique<TSqliteDatabase>();
    other->Open(folder / "other.db", true);
    TSqliteStatement statement(*other);
    statement.SetSQL("SELECT 1");
    statement.Open();
    other.reset();
    EXPECT_FALSE(statement.IsOpen());
    EXPECT_TRUE(statement.ClosedByDatabase());
    // After Close a statement can reopen its connection, but here the connection object is gone.
    // Open must notice that and throw instead of reaching for it.
    EXPECT_THROW(statement.Open(), EDatabaseException);
}

TEST_F(SqliteEngineTest, TransactionsDoNotNestInTheEngine) {
    database.StartTransaction();
    EXPECT_TRUE(database.InTransaction());
    // The refused second start must leave the first transaction running, since the insert and the
    // rollback below belong to it.
    EXPECT_THROW(database.StartTransaction(), EDatabaseException);
    InsertToy(1, "T1");
    database.Rollback();
    EXPECT_FALSE(database.InTransaction());
    TSqliteStatement count(database);
    count.SetSQL("SELECT count(*) FROM Toys");
    count.Open();
    // The rollback took the insert with it, though InsertToy used and finished a statement of its
    // own.
    EXPECT_EQ(count.Field(0).AsInteger(), 0);
}

TEST_F(SqliteEngineTest, TableCursorAppendsRowsByColumnName) {
    TSqliteTable table(database);
    table.SetTableName("Toys");
    table.Open();
    EXPECT_EQ(table.ColumnNames().front(), "Oid");
    // A row is built between Append and Post, and SetField is allowed only in that span. Column
    // names match regardless of case.
    table.Append();
    table.SetField("oid", 1);
    table.SetField("TOYNUM", "T1");
    table.SetField("Name", "Ball");
    table.Post();
    EXPECT_THROW(table.SetField("Name", "x"), EDatabaseException);  // not appending
    table.Append();
    // An unknown column is refused but does not end the append, so the fields after it can still
    // be set.
    EXPECT_THROW(table.SetField("Colour", "red"), EDatabaseException);
    table.SetField("Oid", 1);
    // T2 is new, so only the repeated Oid can be what makes Post fail.
    table.SetField("ToyNum", "T2");
    try {
        table.Post();
        ADD_FAILURE() << "a duplicate key was posted";
    } catch (const ESqliteException& e) {
        EXPECT_EQ(e.Kind(), TDatabaseErrorKind::PrimaryKey);
    }
    // Gives up the row that Post refused, so the select below finds only the first one.
    table.Cancel();

    TSqliteStatement select(database);
    select.SetSQL("SELECT ToyNum, Name FROM Toys");
    select.Open();
    ASSERT_EQ(select.RecordCount(), 1);
    EXPECT_EQ(select.Field(1).AsString(), "Ball");

    TSqliteTable missing(database);
    missing.SetTableName("NoSuchTable");
    // SetTableName accepts any name; a table that does not exist is noticed at Open.
    EXPECT_THROW(missing.Open(), EDatabaseException);
}

}  // namespace
}  // namespace playdex::testing
