/*
 * Checks that the loans counted per year in LoansPerYear agree with the rows of History. Triggers
 * keep the counts, so the tests change History with plain SQL and compare the table with a fresh
 * count. They then remove the table or a trigger, or spoil the numbers, and check which function
 * puts that right.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "db/raw_db.h"
#include "db/schema.h"
#include "db/db_test_support.h"

namespace playdex {
namespace {

using playdex::testing::TRawDb;
using playdex::testing::TTempFolder;

const std::string KeptCounts = "SELECT Year, NumLoans FROM LoansPerYear ORDER BY Year";
// Has the same columns and order as the query above, so the two results can be compared directly.
// Each row reads as year, bar and count, such as 2020|2.
const std::string CountedNow =
    "SELECT substr(Borrowed, 1, 4), count(*) FROM History GROUP BY 1 ORDER BY 1";

void Loan(TRawDb& db, int oid, const std::string& borrowed) {
    db.Exec("INSERT INTO History (Oid, ToyNum, MemNum, Borrowed, Returned) VALUES (" +
            std::to_string(oid) + ", 'AB 0001/01', 1, '" + borrowed + "', '" + borrowed + "')");
}

TEST(KeptTables, TheLoansPerYearFollowEveryChangeToHistory) {
    TTempFolder folder;
    TRawDb db(folder / "kept.db");
    CreateTables(db.handle);
    EXPECT_TRUE(db.Rows(KeptCounts).empty());

    struct Step {
        std::string what, sql;
        std::vector<std::string> counts;
    };
    // The steps build on each other in one database. The loans start as 2019, 2020 and 2020;
    // deleting the first leaves 2020|2, and moving the second gives 2020|1 and 2021|1. A year
    // whose count falls to zero loses its row.
    const std::vector<Step> steps = {
        {"three loans", "", {"2019|1", "2020|2"}},
        {"a loan of another year deleted", "DELETE FROM History WHERE Oid = 1", {"2020|2"}},
        {"a borrowed date moved to another year",
         "UPDATE History SET Borrowed = '2021-01-05 10:00:00' WHERE Oid = 2", {"2020|1", "2021|1"}},
        {"a date moved within its year", "UPDATE History SET Borrowed = '2020-12-31' WHERE Oid = 3",
         {"2020|1", "2021|1"}},
        {"another column changed", "UPDATE History SET Returned = '2022-01-01'",
         {"2020|1", "2021|1"}},
        {"a change rolled back",
         "BEGIN; DELETE FROM History; INSERT INTO History (Borrowed) VALUES ('1999-01-01'); "
         "ROLLBACK",
         {"2020|1", "2021|1"}},
        {"every loan deleted", "DELETE FROM History", {}},
    };
    // These loans are the first step's change, which is why its SQL is empty.
    Loan(db, 1, "2019-06-01");
    Loan(db, 2, "2020-02-02");
    Loan(db, 3, "2020-03-03");
    for (const Step& step : steps) {
        if (!step.sql.empty()) db.Exec(step.sql);
        EXPECT_EQ(db.Rows(KeptCounts), step.counts) << step.what;
        // Guards against a mistake in the expected lists by counting the rows themselves.
        EXPECT_EQ(db.Rows(KeptCounts), db.Rows(CountedNow)) << step.what;
    }
}

TEST(KeptTables, ADatabaseWithoutThemOrAnyOfTheirTriggersGetsThemCountedFromItsRows) {
    TTempFolder folder;
    TRawDb db(folder / "older.db");
    CreateTables(db.handle);
    Loan(db, 1, "2018-05-05");
    Loan(db, 2, "2019-05-05");
    Loan(db, 3, "2019-06-06");

    // Made by a version that kept no counts.
    db.Exec(
        "DROP TRIGGER LoansPerYear_Insert; DROP TRIGGER LoansPerYear_Delete; "
        "DROP TRIGGER LoansPerYear_Update; DROP TABLE LoansPerYear");
    AddMissingKeptTables(db.handle);
    EXPECT_EQ(db.Rows(KeptCounts), (std::vector<std::string>{"2018|1", "2019|2"}));

    // A trigger lost: the counts it should have kept are wrong until they are made again.
    db.Exec("DROP TRIGGER LoansPerYear_Delete; DELETE FROM History WHERE Oid = 1");
    // Loan 1 was deleted with no trigger to see it, so 2018|1 was left over until this call
    // counted again.
    AddMissingKeptTables(db.handle);
    EXPECT_EQ(db.Rows(KeptCounts), (std::vector<std::string>{"2019|2"}));
    Loan(db, 4, "2020-01-01");
    db.Exec("DELETE FROM History WHERE Oid = 2");
    // One insert and one delete after the repair show that the triggers work again, not only that
    // the numbers were right once.
    EXPECT_EQ(db.Rows(KeptCounts), db.Rows(CountedNow));

    // Counts spoiled by hand are put right by a recount.
    db.Exec("UPDATE LoansPerYear SET NumLoans = 99");
    AddMissingKeptTables(db.handle);  // the table and its triggers are all there: left alone
    EXPECT_EQ(db.Rows(KeptCounts), (std::vector<std::string>{"2019|99", "2020|99"}));
    // Counts from History whatever is present: loans 3 and 4 remain, so 99 becomes 1 for both 2019
    // and 2020.
    RecountKeptTables(db.handle);
    EXPECT_EQ(db.Rows(KeptCounts), db.Rows(CountedNow));
}

}  // namespace
}  // namespace playdex
