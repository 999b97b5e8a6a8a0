// The calendars as a volunteer meets them: a member's calendar opened from the Members menu,
// and the month calendar page opened by its address.
#include <gtest/gtest.h>

#include "base/date_time.h"
#include "db/sqlite_engine.h"
#include "flows/running_playdex.h"

namespace playdex::testing {
namespace {

// Opens the calendar pages of a running program and checks the text and links in them. The
// member's calendar needs rows to show, so that test runs one program to make the database, writes
// a member and a returned loan, and starts a second program on the same folder. The month page is
// given a year and a month in its address and needs no rows.
class CalendarFlow : public ::testing::Test {
  protected:
    TDataFolder data;
};

TEST_F(CalendarFlow, AMembersCalendarShowsTheLoansOfThePeriod) {
    int year = 0, month = 0, day = 0;
    DecodeDate(Today(), year, month, day);
    // The loan is placed in last year's June, so it is in the past on whatever day the test runs.
    const std::string lastYear = std::to_string(year - 1);
    { TRunningPlaydex first({}, data.Path()); }
    data.Write(
        "insert into Members (Oid, MemNum, LastName, Branch, Joined) values "
        "(1, 8, 'Dupont', 'Base', '2010-05-04');"
        "insert into History (Oid, ToyNum, MemNum, Borrowed, Returned) values "
        "(2, 'AB 0001/01', 8, '" +
        lastYear + "-06-03', '" + lastYear + "-06-10');");
    TRunningPlaydex program({}, data.Path());
    program.Attach();
    ASSERT_EQ(program.Event({{"type", "menu"}, {"item", "mnuMemberCalendar"}}).status, 200);
    std::string page = program.Viewer();
    EXPECT_TRUE(Has(page, "Calendar for Member")) << page;
    EXPECT_TRUE(Has(page, "How many months prior do you want to show?"));
    // The period ends in June and reaches back over May, so it takes in both the loan of 3 to 10
    // June and the joining day of 4 May.
    program.Form({{"button", "Ok"},
                  {"Choose the ending month of the calendar", "June"},
                  {"Choose the ending year of the calendar", lastYear},
                  {"How many months prior do you want to show?", "2"},
                  {"Page orientation", "Landscape"},
                  {"Member number", "8"}});
    page = program.Viewer();
    EXPECT_TRUE(Has(page, "Calendar for Member 8")) << page;
    EXPECT_TRUE(Has(page, "<b>May</b>"));
    // The years are counted up to the calendar's year, not today's: run in 2025, the calendar is
    // of 2024 and the text says 14.
    EXPECT_TRUE(Has(page, "Joined " + std::to_string(year - 1 - 2010) + " year(s) ago"));
    EXPECT_TRUE(Has(page, "href=\"toy://AB1/1\""));
    EXPECT_TRUE(Has(page, "borrowed.png"));
    EXPECT_TRUE(Has(page, "returned.png"));
    // The key's pictures are served.
    EXPECT_EQ(program.Get("/images/dueback.png").status, 200);
}

TEST_F(CalendarFlow, TheMonthCalendarPageShowsTheMonthAskedFor) {
    TRunningPlaydex program({}, data.Path());
    program.Attach();
    ASSERT_EQ(
        program.Event({{"type", "click"}, {"href", "calendarMonth?year=2011&month=3"}}).status,
        200);
    std::string page = program.Viewer();
    EXPECT_TRUE(Has(page, "March 2011")) << page;
    // The link to the next month stands in HTML, so its ampersand is escaped.
    EXPECT_TRUE(Has(page, "calendar?year=2011&amp;month=4"));
    program.Event({{"type", "click"}, {"href", "calendarMonth?year=2011&month=13"}});
    page = program.Viewer();
    EXPECT_TRUE(Has(page, "There is no month 13")) << page;
}

}  // namespace
}  // namespace playdex::testing
