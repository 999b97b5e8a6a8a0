// The Statistics menu through the real program: the most active members, and the visits table
// after its form.
#include <gtest/gtest.h>

#include "base/date_time.h"
#include "db/sqlite_engine.h"
#include "flows/running_playdex.h"

namespace playdex::testing {
namespace {

// Checks two statistics screens against rows whose outcome is known in advance. The fixture lets
// the program run once on a data folder, then writes members, loans and visits straight into its
// database; the test starts a second program on the same folder and reads the pages it serves.
// Dates go in through Iso, where a negative offset is a day in the past, so the rows keep the same
// age whenever the test runs.
std::string Iso(int offset) {
    return IsoDate(IncDay(Today(), offset));
}

class StatisticsFlow : public ::testing::Test {
  protected:
    void SetUp() override {
        { TRunningPlaydex first({}, data.Path()); }
        // The first program's scope has closed by now, and this connection closes at the end of
        // SetUp, before the test starts its own program on the file.
        TSqliteDatabase database;
        database.Open(data.DatabaseFile());
        database.ExecScript(
            "insert into Members (Oid, MemNum, Name, LastName, Joined, Branch, DateLeft) values "
            "(11, 5, 'Ann', 'Ann', '" +
            Iso(-60) +
            "', 'Base', '1899-12-30'),"
            "(12, 6, 'Bob', 'Bob', '" +
            Iso(-60) +
            "', 'Base', '1899-12-30');"
            "insert into History (Oid, ToyNum, MemNum, Borrowed, Returned, DaysOverdue, Branch) "
            "values (21, 'AB 0001/01', 5, '" +
            Iso(-30) + "', '" + Iso(-20) +
            "', 0, 'Base'),"
            "(22, 'AB 0002/01', 5, '" +
            Iso(-10) + "', '" + Iso(-5) +
            "', 0, 'Base'),"
            "(23, 'AB 0002/01', 6, '" +
            Iso(-40) + "', '" + Iso(-35) +
            "', 0, 'Base');"
            "insert into Visit (Oid, MemNum, VisitDate, Branch) values "
            "(31, 5, '" +
            Iso(-30) + "', 'Base'), (32, 6, '" + Iso(-30) +
            "', ''),"
            "(33, 5, '" +
            Iso(-10) + "', 'Base');");
    }

    TDataFolder data;
};

TEST_F(StatisticsFlow, MostActiveMembersAndTheVisitsTable) {
    TRunningPlaydex program({}, data.Path());
    program.Attach();
    ASSERT_EQ(program.Event({{"type", "menu"}, {"item", "mnuStatMostActive"}}).status, 200);
    std::string page = program.Viewer();
    ASSERT_TRUE(Has(page, "List of the 100 members who have borrowed the most Toys")) << page;
    // Ann borrowed twice in the two months since she joined, Bob once.
    const auto ann = page.find("<a href=\"historymember://5\">2</a>");
    const auto bob = page.find("<a href=\"historymember://6\">1</a>");
    // Both offsets must be found before they are compared: npos is the largest offset, so a
    // missing Bob would pass the EXPECT_LT as if he came second.
    ASSERT_NE(ann, std::string::npos) << page;
    ASSERT_NE(bob, std::string::npos) << page;
    EXPECT_LT(ann, bob);
    // Two loans in 60 days, about two months, come to 1.0 a month; Bob's single loan would come to
    // 0.5.
    EXPECT_TRUE(Has(page, "<td ALIGN=\"RIGHT\">1.0</td>")) << page;

    ASSERT_EQ(program.Event({{"type", "menu"}, {"item", "mnuStatVisits"}}).status, 200);
    page = program.Viewer();
    ASSERT_TRUE(Has(page, "Choose your list of Visits")) << page;
    // The range of 365 days up to today takes in the visits of 30 and 10 days ago, which the total
    // below relies on.
    program.Form({{"Start date", ShortDate(IncDay(Today(), -365))},
                  {"End date", ShortDate(Today())},
                  {"Collation", "Week"},
                  {"button", "Ok"}});
    page = program.Viewer();
    EXPECT_TRUE(Has(
        page, "Visits between " + ShortDate(IncDay(Today(), -365)) + " - " + ShortDate(Today())))
        << page;
    EXPECT_TRUE(Has(page, "Week beginning ")) << page;
    // The grand total counts the three visits, Base's empty branch included.
    EXPECT_TRUE(Has(page,
                    "<TH  bgcolor=\"CCCCFF\">Total</TH><td ALIGN=\"right\" "
                    "VALIGN=\"middle\"><b>3</b></td><td ALIGN=\"right\" "
                    "VALIGN=\"middle\"><b>3</b></td>"))
        << page;
}

}  // namespace
}  // namespace playdex::testing
