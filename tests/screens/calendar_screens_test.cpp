// The member, toy and branch calendars: their shared form, and the events each puts in the
// cells of its days.
#include "screens/calendar_ui.h"

#include <gtest/gtest.h>

#include "base/program.h"
#include "domain/toy.h"
#include "screens/history_test_support.h"
#include "support/text_checks.h"
#include "ui/year_view_cells.h"

namespace playdex::testing {
namespace {

// The tests count their years from today because the form refuses years outside a moving range:
// next year and eleven years back are both turned down below.
int ThisYear() {
    int year = 0, month = 0, day = 0;
    DecodeDate(Today(), year, month, day);
    return year;
}

// The newest year the form offers that has no 29 February.
int PlainYear() {
    // Two leap years never follow each other, so this steps back once at most: 2024 gives 2023,
    // and 2023 stays. The member calendar test needs such a year to see where an entry of 29
    // February goes.
    int year = ThisYear();
    while (IsLeapYear(year)) --year;
    return year;
}

// Gives the text form the inserts bind, such as 2023-01-09.
std::string Iso(int year, int month, int day) {
    return IsoDate(EncodeDate(year, month, day));
}

bool IsWeekend(int year, int month, int day) {
    // The week counts from Sunday as 1 to Saturday as 7, so the weekend is its two ends.
    const int weekday = DayOfWeek(EncodeDate(year, month, day));
    return weekday == 1 || weekday == 7;
}

class CalendarScreensTest : public HistoryScreensTest {
  protected:
    void SetUp() override {
        HistoryScreensTest::SetUp();
        // The folder belongs to the program object that other tests use too, so it must be saved
        // before it is replaced and put back in TearDown.
        FSavedImages = Program().folders.programImages;
        // The program's own pictures, as the build draws them.
        Program().folders.programImages = std::filesystem::path(PLAYDEX_BUILD_DIR) / "images";
    }
    void TearDown() override {
        Program().folders.programImages = FSavedImages;
        HistoryScreensTest::TearDown();
    }

    // The date of birth is ISO text. Whether it falls inside the calendar's period decides between
    // a "born" and a "birthday" entry.
    void ChildBorn(int member, const std::string& name, const std::string& born) {
        ExecSQL("insert into Children (Oid, MemNum, Name, DateOfBirth) values (?, ?, ?, ?)",
                {++FOid, member, name, born});
    }
    void CurrentLoan(const std::string& toy, int member, const std::string& borrowed,
                     const std::string& due) {
        ExecSQL("insert into ToyLoan (Oid, ToyNum, MemNum, Borrowed, DueBack) values (?,?,?,?,?)",
                {++FOid, toy, member, borrowed, due});
    }
    // "Ok" on the form with the period and the last field.
    void Ask(const std::string& month, int year, const std::string& months,
             const std::string& field, const std::string& value) {
        // The last field differs by calendar: "Member number", "Toy number" or "Branch". Values
        // are sent as given, so a test can send choices the form never offered.
        Press("Ok", {{TCalenderUI::MonthField, month},
                     {TCalenderUI::YearField, std::to_string(year)},
                     {TCalenderUI::MonthsField, months},
                     {TCalenderUI::OrientationField, "Portrait"},
                     {field, value}});
    }
    // The cast to a reference throws std::bad_cast when another kind of screen is open, so call
    // this only while a calendar is showing.
    TCalenderUI& Calendar() { return dynamic_cast<TCalenderUI&>(Screen()); }

  private:
    std::filesystem::path FSavedImages;
    // Raised before each use, so the first row gets 9001. Children and loans share the counter,
    // and no number repeats within a test.
    std::int64_t FOid = 9000;
};

TEST_F(CalendarScreensTest, TheMemberCalendarPutsEachEventInTheCellOfItsDay) {
    UseBranches();
    const int y = PlainYear();
    // Joined on 29 February, a day missing from year y, so the entry is expected on 1 March
    // instead.
    Member(5, "Ann", "2008-02-29", "NTH");
    ChildBorn(5, "Amy <A>", "2004-11-20");  // born before the period: birthdays only
    ChildBorn(5, "Bo", Iso(y - 1, 12, 3));  // born inside it
    // Toy numbers are stored padded and shown short: "AB 0001/01" appears in the links as AB1/1.
    Returned("AB 0001/01", 5, Iso(y, 1, 9), Iso(y, 1, 16));
    Returned("AB 0002/01", 5, Iso(y - 1, 9, 20), Iso(y - 1, 10, 4));  // back inside the period
    Returned("CD 0002/01", 5, Iso(y - 2, 9, 20), Iso(y - 2, 10, 4));  // long before it
    Returned("CD 0003/01", 6, Iso(y, 1, 9), Iso(y, 1, 16));           // another member's
    Visit(5, Iso(y, 1, 9), "Base");
    Visit(5, Iso(y, 1, 16), "NTH");
    CurrentLoan("CD 0001/01", 5, Iso(y, 2, 10), Iso(y, 2, 24));

    Open(ScreenCode::MemberCalendar);
    EXPECT_TRUE(Has(Page(), "<title>Calendar for Member</title>")) << Page();
    Ask("March", y, "6", "Member number", "5");
    // Ending with March, 6 months run from 1 October of the year before to 31 March.
    EXPECT_EQ(Calendar().StartDate, EncodeDate(y - 1, 10, 1));
    // February has passed in this period, so its 28 days and the change of year both lie inside
    // the six months.
    EXPECT_EQ(Calendar().EndDate, EncodeDate(y, 3, 31));
    const std::string page = Page();
    EXPECT_TRUE(Has(page, "<title>Calendar for Member 5</title>")) << page;
    EXPECT_TRUE(Has(page, "href=\"member://5\""));  // the member's summary

    // Months from 0 (October) to 5 (March).
    auto cell = [&page](int month, int day) { return DayCell(page, month, day).text; };
    EXPECT_TRUE(Has(cell(5, 1), "Joined " + std::to_string(y - 2008) + " year(s) ago"))
        << cell(5, 1);
    // 29 February does not exist in this year; its cell has the colour for days that are not in
    // the month.
    EXPECT_EQ(DayCell(page, 4, 29).colour, "dddddd");
    EXPECT_TRUE(Has(cell(1, 20), ">Amy &lt;A&gt;</a> birthday"));
    EXPECT_FALSE(Has(page, "Amy &lt;A&gt;</a> born"));
    EXPECT_TRUE(Has(cell(2, 3), ">Bo</a> born"));
    EXPECT_TRUE(Has(cell(2, 3), "<a href=\"child://"));

    const std::string borrowed = cell(3, 9);
    EXPECT_TRUE(Has(borrowed, "<a href=\"toy://AB1/1\"><img src=\"/images/borrowed.png\""))
        << borrowed;
    // The visit at the base shows its picture alone, beside the loan, after a blank.
    EXPECT_TRUE(Has(borrowed, "</a>  <img src=\"/images/visit.png\"")) << borrowed;
    // Member 6 borrowed CD3/1 on this same day, so a missing filter by member would show up here.
    EXPECT_FALSE(Has(borrowed, "CD3/1"));
    const std::string returned = cell(3, 16);
    EXPECT_TRUE(Has(returned, "<a href=\"toy://AB1/1\"><img src=\"/images/returned.png\""));
    EXPECT_TRUE(Has(returned, "<a href=\"branch://NTH\"><img src=\"/images/visit.png\""));
    // Borrowed on 20 September, before the period starts, and back on 4 October: only the return
    // has a cell.
    EXPECT_TRUE(Has(cell(0, 4), "<a href=\"toy://AB2/1\"><img src=\"/images/returned.png\""));
    EXPECT_FALSE(Has(page, "CD2/1"));
    EXPECT_TRUE(Has(cell(4, 10), "<a href=\"loan://CD1/1\"><img src=\"/images/borrowed.png\""));
    EXPECT_TRUE(Has(cell(4, 24), "<a href=\"loan://CD1/1\"><img src=\"/images/dueback.png\""));

    // A day's colour follows its weekday.
    for (const auto& [month, day, shown] : {std::tuple{1, 9, 3}, std::tuple{1, 16, 3}})
        EXPECT_EQ(DayCell(page, shown, day).colour, IsWeekend(y, month, day) ? "ffdddd" : "");
    // The key, with visits to a branch as branches are in use.
    EXPECT_TRUE(Has(page, "<li><img src=\"/images/dueback.png\""));
    EXPECT_TRUE(Has(page, " - Due back today.  Click to book in"));
    EXPECT_TRUE(Has(page, " - Visit to a branch</ul>"));
}

TEST_F(CalendarScreensTest, AChoiceThatWasNotOfferedOrAnUnknownMemberKeepsTheForm) {
    const int y = ThisYear();
    Member(5, "Ann", "2010-01-01");
    Open(ScreenCode::MemberCalendar);
    // Each case spoils one value of a request that is otherwise good, so the error can be traced
    // to that value. An unknown number and text that is no number get the same message.
    const std::vector<std::tuple<std::string, int, std::string, std::string, std::string>> cases = {
        {"Smarch", y, "6", "5", TUserInput::ChoiceError},
        {"March", y - 11, "6", "5", TUserInput::ChoiceError},
        {"March", y + 1, "6", "5", TUserInput::ChoiceError},
        {"March", y, "13", "5", TUserInput::ChoiceError},
        {"March", y, "0", "5", TUserInput::ChoiceError},
        {"March", y, "6", "6", "No member has this number"},
        {"March", y, "6", "abc", "No member has this number"},
    };
    for (const auto& [month, year, months, member, error] : cases) {
        Ask(month, year, months, "Member number", member);
        EXPECT_FALSE(Calendar().Valid) << month << year << months << member;
        EXPECT_TRUE(Has(Page(), error)) << month << year << months << member;
        // A refused request must draw no calendar table beside its error.
        EXPECT_FALSE(Has(Page(), "<table border=\"1\"")) << month << year << months << member;
    }
    // Each calendar names its member once, however often the form was sent.
    Ask("March", y, "6", "Member number", "5");
    ASSERT_TRUE(Calendar().Valid);
    // Sent again on the same screen: a title that added the number each time would no longer have
    // "</title>" right after the first 5.
    Ask("March", y, "6", "Member number", "5");
    EXPECT_TRUE(Has(Page(), "<title>Calendar for Member 5</title>")) << Page();
    EXPECT_TRUE(Has(Page(), "<table border=\"1\""));
}

TEST_F(CalendarScreensTest, AMemberWithoutAJoiningDayHasNoJoinedEntries) {
    // This date stands for no joining day. Taken as a real one, it would put a "Joined" entry on
    // 30 December.
    Member(9, "Nil", "1899-12-30");
    Open(ScreenCode::MemberCalendar);
    // Twelve months ending in December cover the whole year, so 30 December is among the cells
    // searched.
    Ask("December", ThisYear() - 1, "12", "Member number", "9");
    ASSERT_TRUE(Calendar().Valid) << Page();
    const auto rows = YearViewRows(Page());
    // Without this check an empty table would pass the loop unnoticed, and rows[1] below would not
    // exist.
    ASSERT_EQ(rows.size(), 33u);
    for (const auto& row : rows)
        for (const auto& cell : row) EXPECT_FALSE(Has(cell.text, "Joined")) << cell.text;
    EXPECT_EQ(rows[1][0].text, "<b>January</b>");
}

TEST_F(CalendarScreensTest, TheToyCalendarFollowsEachLoanDayByDay) {
    const int y = ThisYear() - 1;
    // The last date is the day the toy was acquired; its cell is checked below for the way it was
    // acquired.
    Toy("AB 0001/01", "AB1/1", "Ark", Iso(y, 1, 5));
    Member(5, "Ann", "2010-01-01");
    Returned("AB 0001/01", 5, Iso(y, 2, 10), Iso(y, 2, 13));
    Returned("AB 0001/01", 6, Iso(y, 2, 20), Iso(y, 2, 20));  // back the same day
    Returned("AB 0002/01", 7, Iso(y, 2, 10), Iso(y, 2, 13));  // another toy's

    ExecSQL("update Toys set HowAcquired = 'D'");
    // The link from a toy's page opens the form filled in.
    Open(ScreenCode::MemberCalendar);
    // The member calendar serves only as a page to click from. The click queues the toy calendar,
    // which opens when the queued message is processed.
    ASSERT_TRUE(Screen().Click("calendartoy://AB1/1"));
    host.navigation.ProcessQueuedMessage();
    EXPECT_TRUE(Has(Page(), "<title>Calendar for Toy</title>")) << Page();
    EXPECT_TRUE(Has(Page(), "value=\"AB1/1\"")) << Page();
    Ask("March", y, "3", "Toy number", "AB1/1");
    ASSERT_TRUE(Calendar().Valid) << Page();
    const std::string page = Page();
    EXPECT_TRUE(Has(page, "<title>Calendar for Toy AB1/1</title>"));
    // The period is January to March, so month 1 is February, where the loans are.
    auto cell = [&page](int day) { return DayCell(page, 1, day).text; };
    EXPECT_EQ(DayCell(page, 0, 5).text, "<small> " + HowAcquiredName("D") + "</small>");
    EXPECT_TRUE(Has(cell(10), "<a href=\"member://5\"><img src=\"/images/borrowed.png\""));
    EXPECT_TRUE(Has(cell(10), "On loan to 5</a>"));
    // Compared whole: a day in the middle of a loan has the linked text but no picture. The loan
    // of 10 to 13 February has such days on the 11th and 12th.
    EXPECT_EQ(cell(11), "<small> <a href=\"member://5\">On loan to 5</a></small>");
    EXPECT_EQ(cell(12), "<small> <a href=\"member://5\">On loan to 5</a></small>");
    EXPECT_TRUE(Has(cell(13), "<img src=\"/images/returned.png\""));
    EXPECT_TRUE(Has(cell(13), "Returned by 5</a>"));
    EXPECT_TRUE(Has(cell(20), "On loan to 6</a>"));
    // A toy back on the day it was lent shows the loan only, with no return entry.
    EXPECT_FALSE(Has(page, "Returned by 6"));
    EXPECT_FALSE(Has(page, "member://7"));

    Ask("March", y, "3", "Toy number", "ZZ9/9");
    EXPECT_TRUE(Has(Page(), "No Toy has this number"));
}

TEST_F(CalendarScreensTest, TheBranchCalendarShowsTheVisitsOfOneBranchOrAll) {
    UseBranches();
    const int y = ThisYear() - 1;
    Visit(5, Iso(y, 6, 3), "NTH");
    Visit(6, Iso(y, 6, 3), "STH");
    // A visit with no branch belongs to Base, so member 7 is expected under Base and under all
    // branches.
    Visit(7, Iso(y, 6, 4), "");
    Open(ScreenCode::BranchCalendar);
    const std::vector<std::tuple<std::string, std::string, std::vector<int>>> cases = {
        {"ALL*", "Visit calendar for Branch all branches", {5, 6, 7}},
        {"NTH", "Visit calendar for Branch NTH", {5}},
        {"Base", "Visit calendar for Branch Base", {7}},
    };
    for (const auto& [branch, title, members] : cases) {
        Ask("June", y, "1", "Branch", branch);
        ASSERT_TRUE(Calendar().Valid) << branch << Page();
        EXPECT_TRUE(Has(Page(), "<title>" + title + "</title>")) << branch;
        // All three members are checked in each case, so a visit too many fails as surely as one
        // that is missing.
        for (int member : {5, 6, 7}) {
            const bool shown = std::find(members.begin(), members.end(), member) != members.end();
            EXPECT_EQ(Has(Page(), "<a href=\"member://" + std::to_string(member) + "\">"), shown)
                << branch << " " << member;
        }
    }
    // Reads the page left by the last case, so Base has to stay last in the list.
    EXPECT_EQ(DayCell(Page(), 0, 4).text, "<small> <a href=\"member://7\">7</a> </small>");
    Ask("June", y, "1", "Branch", "XYZ");
    EXPECT_FALSE(Calendar().Valid);
    EXPECT_TRUE(Has(Page(), TUserInput::ChoiceError));
}

TEST_F(CalendarScreensTest, ADiaryThatCannotBeReadGivesTheSeriousErrorPage) {
    Member(5, "Ann", "2010-01-01");
    // Dropped before the form opens: the form must still work without the table, and the failure
    // come only when Ok reads the visits.
    ExecSQL("drop table Visit");
    Open(ScreenCode::MemberCalendar);
    Ask("March", ThisYear(), "6", "Member number", "5");
    EXPECT_TRUE(Has(Page(), "Serious Error")) << Page();
    EXPECT_TRUE(Has(Page(), TCalenderUI::ReadError));
    // The error page must not carry a partly filled calendar.
    EXPECT_FALSE(Has(Page(), "<table border=\"1\""));
}

}  // namespace
}  // namespace playdex::testing
