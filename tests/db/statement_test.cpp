// Statements made and read only through the engine-neutral connection and statement, on a real
// SQLite file: the same values, the same moving through rows and the same errors as the engine.
#include "db/statement.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/logging.h"
#include "db/connection.h"
#include "db/db_test_support.h"
#include "db/sqlite_engine.h"
#include "support/log_capture.h"

namespace playdex::testing {
namespace {

class StatementTest : public ::testing::Test {
  protected:
    void SetUp() override {
        database.Open(folder / "rows.db", true);
        connection.ExecScript(
            "CREATE TABLE Toys (Oid INTEGER PRIMARY KEY, Name TEXT, Price INTEGER, "
            "Borrowed TEXT)");
    }

    // Every value through a statement the connection made, by name.
    void InsertToy(std::int64_t oid, const std::string& name, std::int64_t price,
                   TDateTime borrowed) {
        std::unique_ptr<TStatement> insert = connection.NewStatement();
        insert->SetSQL(
            "INSERT INTO Toys (Oid, Name, Price, Borrowed) VALUES (:Oid, :Name, :Price, :Day)");
        insert->SetParam("Oid", oid);
        insert->SetParam("Name", name);
        insert->SetParam("Price", TSqlValue::Currency(price));
        insert->SetParam("Day", TSqlValue::Date(borrowed));
        insert->Execute();
        EXPECT_EQ(insert->RowsAffected(), 1);
    }

    TTempFolder folder;
    TSqliteDatabase database;
    TConnection& connection = database;
};

// What a list reads from the row it is handed.
std::string Describe(const TStatement& row) {
    return row.FieldByName("name").AsString() + " " +
           std::to_string(row.FieldByName("Price").AsCurrency()) + " " + row.Field(3).AsString();
}

TEST_F(StatementTest, AStoredDateThatIsNoDateReadsAsNoDateAndIsWarnedAboutOnce) {
    // As another tool might have left them.
    connection.ExecScript(
        "INSERT INTO Toys (Oid, Borrowed) VALUES (1, '2024-02-29'), (2, '2019-02-29'), "
        "(3, 'after the holidays'), (4, ''), (5, NULL), (6, '2024-02-29 25:00:00'), "
        "(7, '2019-02-29')");
    // By row: the day read, "" for none.
    const std::vector<std::string> expected = {"2024-02-29", "", "",           "", "",
                                               "",           "", "2023-03-15", "", ""};
    const std::vector<std::string> warned = {"'2019-02-29'", "'after the holidays'",
                                             "'2024-02-29 25:00:00'", "'99999999'", "'inf'"};

    std::unique_ptr<TStatement> rows = connection.NewStatement(true);
    // A column made by the statement may give day numbers, the last two beyond any calendar.
    rows->SetSQL(
        "SELECT Oid, Borrowed FROM Toys UNION ALL SELECT 8, 45000 UNION ALL SELECT 9, 99999999 "
        "UNION ALL SELECT 10, 9e999 ORDER BY Oid");
    TLogCapture log;
    // Read over and over, as a list that is shown again and again reads it.
    for (int pass = 0; pass < 3; ++pass) {
        rows->Open();
        std::vector<std::string> read;
        for (rows->First(); !rows->Eof(); rows->Next()) {
            const TDateTime day = rows->FieldByName("Borrowed").AsDateTime();
            read.push_back(day.IsZero() ? "" : IsoDate(day));
        }
        EXPECT_EQ(read, expected);
        rows->Close();
    }
    std::vector<std::string> warnings;
    for (const std::string& line : log.LevelLines())
        if (line.rfind(LevelName(LevelWarn) + " ", 0) == 0) warnings.push_back(line);
    ASSERT_EQ(warnings.size(), warned.size()) << ::testing::PrintToString(warnings);
    for (const std::string& value : warned) {
        SCOPED_TRACE(value);
        EXPECT_TRUE(log.Has(LevelWarn, value + " in column Borrowed is not a valid date value"));
    }
}

TEST_F(StatementTest, RowsReadThroughTheStatementAreTheEnginesRows) {
    InsertToy(1, "Ball", 12500, EncodeDate(2024, 2, 29));
    InsertToy(2, "Kite", 0, TDateTime());
    InsertToy(3, "Drum", 999900, EncodeDate(2023, 12, 31));

    std::unique_ptr<TStatement> rows = connection.NewStatement(true);
    rows->SetSQL("SELECT Oid, Name, Price, Borrowed FROM Toys WHERE Oid >= ? ORDER BY Oid");
    rows->SetParam(0, 1);
    rows->Open();
    ASSERT_EQ(rows->RecordCount(), 3);
    EXPECT_EQ(rows->FieldNames(), (std::vector<std::string>{"Oid", "Name", "Price", "Borrowed"}));
    std::vector<std::string> seen;
    for (rows->First(); !rows->Eof(); rows->Next()) seen.push_back(Describe(*rows));
    EXPECT_EQ(seen, (std::vector<std::string>{"Ball 12500 2024-02-29", "Kite 0 1899-12-30",
                                              "Drum 999900 2023-12-31"}));
    EXPECT_EQ(rows->FieldByName("Borrowed").AsDateTime(), EncodeDate(2023, 12, 31));

    // The engine's statement reads the same rows the same way.
    TSqliteStatement engine(database, true);
    engine.SetSQL(rows->SQL());
    engine.SetParam(0, 1);
    engine.Open();
    for (rows->First(), engine.First(); !engine.Eof(); rows->Next(), engine.Next()) {
        ASSERT_FALSE(rows->Eof());
        EXPECT_EQ(rows->RecNo(), engine.RecNo());
        EXPECT_EQ(Describe(*rows), Describe(engine));
    }
    EXPECT_TRUE(rows->Eof());

    rows->Last();
    EXPECT_EQ(rows->Field(0).AsInteger(), 3);
    EXPECT_EQ(rows->MoveBy(-5), -2);
    EXPECT_TRUE(rows->Bof());
    EXPECT_TRUE(rows->Locate("NAME", "Kite"));
    EXPECT_EQ(rows->RecNo(), 2);
}

// A list that shows at most n rows keeps n and counts the others; the next Open, asked for every
// row, keeps them all.
TEST_F(StatementTest, AnOpenThatKeepsSomeRowsCountsTheRest) {
    for (int oid = 1; oid <= 5; ++oid) InsertToy(oid, "Toy", oid, EncodeDate(2024, 1, oid));
    std::unique_ptr<TStatement> rows = connection.NewStatement(true);
    rows->SetSQL("SELECT Oid FROM Toys ORDER BY Oid DESC");
    struct Case {
        std::size_t keep;
        std::int64_t kept;
    };
    for (const Case& c : {Case{2, 2}, Case{5, 5}, Case{9, 5}, Case{0, 5}}) {
        rows->Close();
        rows->Open(c.keep);
        EXPECT_EQ(rows->RecordCount(), c.kept) << c.keep;
        EXPECT_EQ(rows->RowsFound(), 5) << c.keep;
        rows->First();
        EXPECT_EQ(rows->Field(0).AsInteger(), 5) << c.keep;  // the first rows are the ones kept
        rows->Last();
        EXPECT_EQ(rows->Field(0).AsInteger(), 6 - c.kept) << c.keep;
    }
}

// A statement that counts its own rows is read no further than the rows kept: here the row after
// them would fail (abs of the smallest integer overflows), so reading it shows.
TEST_F(StatementTest, AStatementThatCountsItsRowsIsReadNoFurtherThanTheRowsKept) {
    for (int oid = 1; oid <= 5; ++oid) InsertToy(oid, "Toy", oid, EncodeDate(2024, 1, oid));
    std::unique_ptr<TStatement> rows = connection.NewStatement(true);
    rows->SetSQL(
        "SELECT Oid, (SELECT count(*) FROM Toys) AS Found,"
        " CASE WHEN Oid > 3 THEN abs(-9223372036854775807 - 1) ELSE Oid END AS Checked"
        " FROM Toys ORDER BY Oid");
    rows->Open(3, "Found");
    EXPECT_EQ(rows->RecordCount(), 3);
    EXPECT_EQ(rows->RowsFound(), 5);
    rows->Last();
    EXPECT_EQ(rows->Field(2).AsInteger(), 3);
    // Counted by reading, the failing row is met.
    rows->Close();
    EXPECT_THROW(rows->Open(3), EDatabaseException);
}

TEST_F(StatementTest, TheConnectionsStatementsKeepTheEnginesRules) {
    InsertToy(1, "Ball", 100, TDateTime());
    // Read-only as asked.
    std::unique_ptr<TStatement> reader = connection.NewStatement(true);
    reader->SetSQL("DELETE FROM Toys");
    EXPECT_THROW(reader->Execute(), EDatabaseException);
    EXPECT_TRUE(reader->ReadOnly());

    // An engine error is known by what it means without naming the engine.
    std::unique_ptr<TStatement> writer = connection.NewStatement();
    writer->SetSQL("INSERT INTO Toys (Oid, Name) VALUES (1, 'Again')");
    try {
        writer->Execute();
        ADD_FAILURE() << "a duplicate key was inserted";
    } catch (const EDatabaseEngineException& e) {
        EXPECT_EQ(e.Kind(), TDatabaseErrorKind::PrimaryKey);
        EXPECT_FALSE(e.EngineMessage().empty());
    }

    // The connection can close under statements it made, and they say so.
    std::unique_ptr<TStatement> open = connection.NewStatement();
    open->SetSQL("SELECT Name FROM Toys");
    open->Open();
    EXPECT_EQ(&open->Database(), &connection);
    ASSERT_NO_THROW(connection.Close());
    EXPECT_FALSE(open->IsOpen());
    EXPECT_TRUE(open->ClosedByDatabase());
    open->Open();
    EXPECT_TRUE(connection.IsOpen());
    EXPECT_EQ(open->Field(0).AsString(), "Ball");
    open.reset();
    reader.reset();
    writer.reset();
    EXPECT_EQ(database.LiveStatementCount(), 0u);
}

}  // namespace
}  // namespace playdex::testing
