// SQL literals and dialect pieces, checked by what SQLite makes of them.
#include "db/sql_literals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/db_test_support.h"
#include "db/sql_dialect.h"

namespace playdex::testing {
namespace {

// Each test gets its own fixture, and so its own folder and a newly created file. The folder is
// declared before the connection, so C++ destroys the connection first and the file is no longer
// in use when the folder goes.
class SqlLiteralsTest : public ::testing::Test {
  protected:
    void SetUp() override { database.Open(folder / "literals.db", true); }

    // The value SQLite reads from an expression.
    TSqlValue Evaluate(const std::string& expression) {
        TSqliteStatement query(database);
        query.SetSQL("SELECT " + expression);
        query.Open();
        return query.Field(0).Value();
    }

    TTempFolder folder;
    TSqliteDatabase database;
};

TEST_F(SqlLiteralsTest, LiteralsAreWrittenAsSQLiteReadsThem) {
    const std::string longMemo = std::string(4000, 'a') + std::string(1000, '\'');
    struct Case {
        std::string literal;
        std::string written;
        TSqlValue read;
    };
    // Each literal is checked twice: as written text and as the value SQLite gives back.
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so a detour through floating point
    // would show. Currency goes out as its stored whole number, a date drops its time of day, and
    // a zero date becomes 1899-12-30 and not an empty text or NULL.
    const std::vector<Case> cases = {
        {SQLString("plain"), "'plain'", TSqlValue("plain")},
        {SQLString("O'Brien's"), "'O''Brien''s'", TSqlValue("O'Brien's")},
        {SQLString("say \"hi\""), "'say \"hi\"'", TSqlValue("say \"hi\"")},
        {SQLString(""), "''", TSqlValue("")},
        {SQLString("0123"), "'0123'", TSqlValue("0123")},
        {SQLString("£€"), "'£€'", TSqlValue("£€")},
        {SQLInteger(-42), "-42", TSqlValue(-42)},
        {SQLInteger(9007199254740993), "9007199254740993", TSqlValue(9007199254740993)},
        {SQLBoolean(true), "1", TSqlValue(1)},
        {SQLBoolean(false), "0", TSqlValue(0)},
        {SQLCurrency(123450), "123450", TSqlValue(123450)},
        {SQLCurrency(-1), "-1", TSqlValue(-1)},
        {SQLDate(EncodeDate(2024, 2, 29)), "'2024-02-29'", TSqlValue("2024-02-29")},
        {SQLDate(ComposeDateTime(EncodeDate(2001, 9, 8), EncodeTime(23, 59, 0))), "'2001-09-08'",
         TSqlValue("2001-09-08")},
        {SQLDate(TDateTime()), "'1899-12-30'", TSqlValue("1899-12-30")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.literal, c.written);
        EXPECT_EQ(Evaluate(c.literal), c.read) << c.literal;
    }
    // A long memo is kept whole, quotes and all.
    const std::string memo = SQLMemo(longMemo);
    // Two enclosing quotes, 4000 letters, and 1000 quotes doubled to 2000 give 6002 characters.
    EXPECT_EQ(memo.size(), 2 + 4000 + 2000u);
    EXPECT_EQ(Evaluate(memo).AsString(), longMemo);
    EXPECT_EQ(SQLMemo("it's"), SQLString("it's"));
}

TEST_F(SqlLiteralsTest, DialectPiecesGiveTheSameResultsAsTheProgramsDates) {
    const auto& dialect = SqlDialect();
    // 2024 is a leap year, so two days after 28 February is 1 March, by way of the 29th. Going
    // back, 28 days reach 31 January and 31 more reach 31 December, which makes the 59 used below.
    const std::string day = SQLDate(EncodeDate(2024, 2, 28));
    EXPECT_EQ(Evaluate(dialect.YearOf(day)), TSqlValue(2024));
    EXPECT_EQ(Evaluate(dialect.AddDays(day, "2")), TSqlValue("2024-03-01"));
    EXPECT_EQ(Evaluate(dialect.AddDays(day, "-59")), TSqlValue("2023-12-31"));
    // The later day comes first: 1 March minus 28 February gives 2, and swapped arguments would
    // give a negative count.
    EXPECT_EQ(Evaluate(dialect.DaysBetween("'2024-03-01'", day)), TSqlValue(2));
    // The day number is the whole-day part of the program's own date value, so both count from the
    // same zero day.
    EXPECT_EQ(Evaluate(dialect.DayNumber(day)),
              TSqlValue(static_cast<std::int64_t>(EncodeDate(2024, 2, 28).value)));
    EXPECT_EQ(Evaluate(dialect.DayNumber(SQLDate(TDateTime()))), TSqlValue(0));
    EXPECT_EQ(Evaluate(dialect.Substring("'ABC123'", 1, 3)), TSqlValue("ABC"));
    EXPECT_EQ(Evaluate(dialect.Concat("'a'", "'b'")), TSqlValue("ab"));
    EXPECT_EQ(Evaluate(dialect.CurrentDate()), TSqlValue(IsoDate(Today())));
    // Evaluate puts SELECT in front, which turns this text into a whole compound query. ORDER BY 1
    // means the first column, so the row holding 1 leads.
    EXPECT_EQ(Evaluate("1 UNION SELECT 2 ORDER BY 1 " + dialect.Limit(1)), TSqlValue(1));
}

TEST_F(SqlLiteralsTest, LikePatternsMatchTextLiterally) {
    struct Case {
        std::string text;
        std::string pattern;
        bool matches;
    };
    // Unescaped, 100% would also match 1000, and a_b would match axb. A wildcard joined on after
    // escaping keeps its meaning, so callers must escape the text first and add their own %
    // afterwards.
    const std::vector<Case> cases = {
        {"100%", EscapeLikePattern("100%"), true},
        {"1000", EscapeLikePattern("100%"), false},
        {"a_b", EscapeLikePattern("a_b") + "%", true},
        {"axb", EscapeLikePattern("a_b"), false},
        {"c:\\dir", EscapeLikePattern("c:\\dir"), true},
        {"Toy ball", "%" + EscapeLikePattern("ball"), true},
    };
    for (const auto& c : cases) {
        TSqliteStatement query(database);
        // SQLite's LIKE has no escape character by default, so an escaped pattern works only
        // together with this clause.
        query.SetSQL("SELECT :text LIKE :pattern " + SqlDialect().LikeEscapeClause());
        query.SetParam(0, c.text);
        query.SetParam(1, c.pattern);
        query.Open();
        EXPECT_EQ(query.Field(0).AsBoolean(), c.matches) << c.text << " / " << c.pattern;
    }
}

}  // namespace
}  // namespace playdex::testing
