// The made-up library, written into real database files made by the program's own database
// creation: the same seed gives the same rows, and the small library has the size it promises.
#include "domain/made_up_library.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "db/db_test_support.h"
#include "db/schema.h"
#include "db/sqlite_engine.h"
#include "db/statement.h"

namespace playdex::testing {
namespace {

using TTableRows = std::vector<std::vector<TSqlValue>>;

int DayNumber(const std::string& iso) {
    TDateTime day;
    EXPECT_TRUE(ParseIso(iso, day)) << iso;
    return static_cast<int>(std::floor(day.value));
}

class MadeUpLibraryTest : public ::testing::Test {
  protected:
    // A new database file with every table, the library made with the options written into it.
    std::filesystem::path Written(const std::string& name, const TMadeUpLibraryOptions& options) {
        const auto file = folder / name;
        CreateDatabaseFile(file);
        TSqliteDatabase database;
        database.Open(file);
        TMadeUpLibrary library(options);
        library.Make();
        EXPECT_EQ(library.HistoryLeftOut(), 0);
        database.StartTransaction();
        library.Write(database);
        database.Commit();
        return file;
    }

    // Every row of every table the library fills, each table in the order of its Oids.
    static std::map<std::string, TTableRows> Rows(const std::filesystem::path& file) {
        TSqliteDatabase database;
        database.Open(file);
        std::map<std::string, TTableRows> tables;
        for (const std::string& table : MadeUpLibraryTables()) {
            std::unique_ptr<TStatement> query = database.NewStatement(true);
            query->SetSQL("SELECT * FROM " + table + " ORDER BY Oid");
            query->Open();
            TTableRows& rows = tables[table];
            for (query->First(); !query->Eof(); query->Next()) {
                rows.emplace_back();
                for (std::size_t i = 0; i < query->FieldCount(); ++i)
                    rows.back().push_back(query->Field(i).Value());
            }
        }
        return tables;
    }

    static std::int64_t Count(const std::filesystem::path& file, const std::string& sql) {
        TSqliteDatabase database;
        database.Open(file);
        std::unique_ptr<TStatement> query = database.NewStatement(true);
        query->SetSQL(sql);
        query->Open();
        return query->Field(0).AsInteger();
    }

    static TMadeUpLibraryOptions Small(std::uint64_t seed) {
        TMadeUpLibraryOptions options;
        options.sizes = SmallMadeUpLibrary();
        options.seed = seed;
        options.today = DayNumber("2024-06-14");
        return options;
    }

    TTempFolder folder;
};

TEST_F(MadeUpLibraryTest, OneSeedGivesTheSameRowsEveryTime) {
    const auto first = Rows(Written("first.db", Small(20240917)));
    const auto second = Rows(Written("second.db", Small(20240917)));
    ASSERT_EQ(first.size(), MadeUpLibraryTables().size());
    for (const std::string& table : MadeUpLibraryTables()) {
        EXPECT_FALSE(first.at(table).empty()) << table;
        EXPECT_EQ(first.at(table), second.at(table)) << table;
    }
}

TEST_F(MadeUpLibraryTest, AnotherSeedGivesAnotherLibraryOfTheSameSize) {
    const auto first = Rows(Written("first.db", Small(20240917)));
    const auto other = Rows(Written("other.db", Small(7)));
    EXPECT_NE(first.at("Members"), other.at("Members"));
    EXPECT_NE(first.at("Toys"), other.at("Toys"));
    EXPECT_EQ(first.at("Toys").size(), other.at("Toys").size());
    EXPECT_EQ(first.at("Members").size(), other.at("Members").size());
}

TEST_F(MadeUpLibraryTest, TheSmallLibraryHasTheCountsItPromises) {
    const TMadeUpLibrarySizes sizes = SmallMadeUpLibrary();
    const auto file = Written("small.db", Small(20240917));
    const std::map<std::string, std::int64_t> expected = {
        {"Branch", sizes.branches},   {"ToyCategory", sizes.categories},
        {"Toys", sizes.toys},         {"Members", sizes.members},
        {"Children", sizes.children}, {"ToyLoan", sizes.loans},
        {"History", sizes.history},   {"Visit", sizes.visits}};
    EXPECT_EQ(expected.at("Toys"), 200);
    EXPECT_EQ(expected.at("Members"), 60);
    for (const auto& [table, count] : expected)
        EXPECT_EQ(Count(file, "SELECT count(*) FROM " + table), count) << table;
    // Every member pays at least the fee of the year they joined in.
    EXPECT_GE(Count(file, "SELECT count(*) FROM MemberFee"), sizes.members);
    EXPECT_EQ(Count(file, "SELECT count(DISTINCT MemberOid) FROM MemberFee"), sizes.members);
}

TEST_F(MadeUpLibraryTest, EveryDateIsCountedBackFromToday) {
    const auto file = Written("small.db", Small(20240917));
    EXPECT_EQ(Count(file, "SELECT count(*) FROM History WHERE Returned > '2024-06-14'"), 0);
    EXPECT_EQ(Count(file, "SELECT count(*) FROM Toys WHERE DateAcquired > '2024-06-14'"), 0);
    EXPECT_EQ(Count(file, "SELECT count(*) FROM Members WHERE Joined > '2024-06-14'"), 0);
    // Something happened today and something is overdue, so the summaries have something to show.
    EXPECT_GE(Count(file, "SELECT count(*) FROM Toys WHERE DateAcquired = '2024-06-14'"), 1);
    EXPECT_GE(Count(file, "SELECT count(*) FROM Members WHERE Joined = '2024-06-14'"), 1);
    EXPECT_GE(Count(file, "SELECT count(*) FROM ToyLoan WHERE DueBack < '2024-06-14'"), 1);
    // Each toy out now is out once, and is a toy of the library.
    EXPECT_EQ(Count(file, "SELECT count(DISTINCT ToyNum) FROM ToyLoan"),
              SmallMadeUpLibrary().loans);
    EXPECT_EQ(
        Count(file, "SELECT count(*) FROM ToyLoan WHERE ToyNum NOT IN (SELECT ToyNum FROM Toys)"),
        0);
}

}  // namespace
}  // namespace playdex::testing
