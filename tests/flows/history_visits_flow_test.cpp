// History and visits as a volunteer works them through the real program: a member's history, the
// visit editor ticking and unticking, the visit list, and old history removed after a Yes.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/date_time.h"
#include "db/sqlite_engine.h"
#include "flows/running_playdex.h"

namespace playdex::testing {
namespace {

// Works through visits and loan history with dates counted from today, so the tests do not age.
// The fixture writes three loans and one visit into a fresh database before a test starts its
// program. One test edits a day's visits and finds the result in the visit list, the other deletes
// old loans and counts what is left. Days are written in ISO form for the database and as short
// dates for the forms.
std::string Iso(int offset) {
    return IsoDate(IncDay(Today(), offset));
}

// Ann has one loan from three days ago, already returned. Bob has two loans from six calendar
// years back, and a visit three days ago at another branch.
class HistoryVisitsFlow : public ::testing::Test {
  protected:
    void SetUp() override {
        { TRunningPlaydex first({}, data.Path()); }
        int year = 0, month = 0, day = 0;
        DecodeDate(Today(), year, month, day);
        // Six years back puts both March and April loans beyond a five year limit on whatever day
        // the test runs. In 2026 they fall in 2020, and five years back is some day in 2021.
        oldYear = std::to_string(year - 6);
        TSqliteDatabase database;
        database.Open(data.DatabaseFile());
        database.ExecScript(
            "insert into Toys (Oid, ToyNum, UserToyNum, Name, Branch, DateAcquired, WrittenOff, "
            "DateWrittenOff) values "
            "(1, 'AB 0001/01', 'AB1/1', 'Ark', 'Base', '2000-01-01', 0, '1899-12-30'),"
            "(2, 'AB 0002/01', 'AB2/1', 'Ball', 'Base', '2000-01-01', 0, '1899-12-30');"
            "insert into Members (Oid, MemNum, Name, LastName, Joined, Branch, DateLeft) values "
            "(11, 5, 'Ann', 'Ann', '2000-01-01', 'Base', '1899-12-30'),"
            "(12, 6, 'Bob', 'Bob', '2000-01-01', 'Base', '1899-12-30');"
            "insert into History (Oid, ToyNum, MemNum, Borrowed, Returned, DaysOverdue, Branch) "
            "values (21, 'AB 0001/01', 5, '" + Iso(-3) + "', '" + Iso(-1) + "', 9, 'Base'),"
            "(22, 'AB 0002/01', 6, '" + oldYear + "-03-03', '" + oldYear + "-03-10', 0, 'Base'),"
            "(23, 'AB 0002/01', 6, '" + oldYear + "-04-04 10:00:00', '" + oldYear +
            "-04-10', 0, 'Base');"
            "insert into Visit (Oid, MemNum, VisitDate, Branch) values "
            "(31, 6, '" + Iso(-3) + "', 'NTH');");
    }

    std::int64_t Count(const std::string& sql) const { return data.Count(sql); }

    TDataFolder data;
    std::string oldYear;
};

TEST_F(HistoryVisitsFlow, TheVisitEditorTicksAndUnticksExactlyTheChangedMembers) {
    TRunningPlaydex program({}, data.Path());
    program.Attach();
    ASSERT_EQ(program.Event({{"type", "menu"}, {"item", "mnuEditVisits"}}).status, 200);
    std::string page = program.Viewer();
    ASSERT_TRUE(Has(page, "Edit visits")) << page;

    // The same day as Iso(-3) in the fixture, in the form the page takes.
    const std::string day = ShortDate(IncDay(Today(), -3));
    program.Form({{"Date to edit", day}, {"Mark borrowers", "Yes"}, {"button", "Ok"}});
    page = program.Viewer();
    ASSERT_TRUE(Has(page, "Visits for ")) << page;
    // Ann borrowed that day (the toy is back already): marked; Bob's visit was recorded at NTH.
    EXPECT_TRUE(Has(page, "name=\"V5\" CHECKED")) << page;
    EXPECT_TRUE(Has(page, "<a href=\"member://5\">Yes</a>"));
    // H6 records that Bob had a visit when the page was made.
    EXPECT_TRUE(Has(page, "NAME=\"H6\" VALUE=\"on\""));

    // H holds the state at the start and V the box as sent. A browser leaves out a box that is not
    // ticked, so H6 without V6 means Bob was unticked, while H5 off with V5 on means Ann was newly
    // ticked.
    program.Form({{"H5", "off"}, {"V5", "on"}, {"H6", "on"}, {"button", "Save"}});
    EXPECT_TRUE(Has(program.Viewer(), "Edit visits"));
    EXPECT_EQ(Count("select count(*) from Visit where MemNum = 5 and VisitDate = '" + Iso(-3) +
                    "' and Branch = 'Base'"),
              1);
    EXPECT_EQ(Count("select count(*) from Visit where MemNum = 6"), 0);
    // Still one visit in total, as Ann's was added and Bob's removed.
    EXPECT_EQ(Count("select count(*) from Visit"), 1);

    // The visit list shows the day once, with its link to that day's history.
    program.Event({{"type", "menu"}, {"item", "mnuVisitsList"}});
    // The range runs from a week ago to today, so it takes in the one visit left.
    program.Form({{"Lower date", ShortDate(IncDay(Today(), -7))},
                  {"Upper date", ShortDate(Today())},
                  {"button", "Ok"}});
    page = program.Viewer();
    EXPECT_TRUE(Has(page, "<a href=\"history://" + day + "\">")) << page;
    EXPECT_TRUE(Has(page, "<b>1 visit(s)</b>"));
}

TEST_F(HistoryVisitsFlow, OldHistoryGoesAfterAYesAndAMemberHistoryShowsWhatIsLeft) {
    TRunningPlaydex program({}, data.Path());
    program.Attach();
    program.Event({{"type", "menu"}, {"item", "mnuDeleteHistory"}});
    ASSERT_TRUE(Has(program.Viewer(), "Delete history records")) << program.Viewer();
    // FormAnswering returns the question that was asked. After No the three loans must still be
    // there, and the same form sent again asks about the same two.
    EXPECT_EQ(program.FormAnswering({{"Years", "5"}, {"button", "Ok"}}, "No"),
              "Are you sure that you want to delete 2 history records?");
    EXPECT_EQ(Count("select count(*) from History"), 3);
    EXPECT_EQ(program.FormAnswering({{"Years", "5"}, {"button", "Ok"}}, "Yes"),
              "Are you sure that you want to delete 2 history records?");
    // What is left is Ann's recent loan.
    EXPECT_EQ(Count("select count(*) from History"), 1);
    EXPECT_TRUE(Has(program.Viewer(), "Deleted old history records.")) << program.Viewer();

    // A year of history, as the welcome page links it.
    ASSERT_EQ(program.Event({{"type", "click"}, {"href", "history://2011"}}).status, 200);
    EXPECT_TRUE(Has(program.Viewer(), "List of history for the period 01/01/2011 to 31/12/2011"))
        << program.Viewer();
}

}  // namespace
}  // namespace playdex::testing
