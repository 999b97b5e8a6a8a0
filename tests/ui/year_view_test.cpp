// The diary of the calendar screens and the year view that shows it.
#include "ui/year_view.h"

#include <gtest/gtest.h>

#include "base/anniversary.h"
#include "support/text_checks.h"
#include "ui/year_view_cells.h"

namespace playdex::testing {
namespace {

// Each event is written with a blank before it, so the cell begins with one: " first second". A
// day without events gives "&nbsp;", and so does a day outside the period.
TEST(Diary, EventsOfADayShareItsCellAfterABlankAndDaysOutsideThePeriodAreIgnored) {
    TDiary diary(EncodeDate(2012, 3, 1), EncodeDate(2012, 3, 31));
    // Date values count days, so adding 0.75 means 18:00 on the same day.
    diary.AddEvent("first", EncodeDate(2012, 3, 5));
    // A time of day still counts on its day.
    diary.AddEvent("second", TDateTime(EncodeDate(2012, 3, 5).value + 0.75));
    diary.AddEvent("before", EncodeDate(2012, 2, 29));
    diary.AddEvent("after", EncodeDate(2012, 4, 1));
    // The last day of the period belongs to it, while 1 April, one day later, does not.
    diary.AddEvent("last", EncodeDate(2012, 3, 31));
    EXPECT_EQ(diary.GetEvent(EncodeDate(2012, 3, 5)), "<small> first second</small>");
    EXPECT_EQ(diary.GetEvent(EncodeDate(2012, 3, 31)), "<small> last</small>");
    EXPECT_EQ(diary.GetEvent(EncodeDate(2012, 3, 6)), "&nbsp;");
    EXPECT_EQ(diary.GetEvent(EncodeDate(2012, 2, 29)), "&nbsp;");
    EXPECT_EQ(diary.GetEvent(EncodeDate(2012, 4, 1)), "&nbsp;");
}

// Only 29 February moves; other dates keep their day and month in the target year.
TEST(Diary, AYearlyRepeatOf29FebruaryFallsOn1MarchInAYearWithout29February) {
    const TDateTime leapDay = EncodeDate(2008, 2, 29);
    // 2012 is a leap year and keeps the 29th. 2100 divides by 100 but not by 400, so it has no 29
    // February although it divides by 4.
    const std::vector<std::pair<int, TDateTime>> cases = {
        {2009, EncodeDate(2009, 3, 1)},
        {2011, EncodeDate(2011, 3, 1)},
        {2012, EncodeDate(2012, 2, 29)},
        {2100, EncodeDate(2100, 3, 1)},
    };
    for (const auto& [year, expected] : cases)
        EXPECT_EQ(AnniversaryIn(leapDay, year), expected) << year;
    EXPECT_EQ(AnniversaryIn(EncodeDate(2004, 11, 20), 2011), EncodeDate(2011, 11, 20));
    EXPECT_EQ(AnniversaryIn(EncodeDate(2004, 2, 28), 2011), EncodeDate(2011, 2, 28));
}

TEST(YearView, AYearOfTwelveMonthsHasItsDaysAndGreyCellsForTheDaysAMonthLacks) {
    TYearToView year(EncodeDate(2012, 1, 1), EncodeDate(2012, 12, 31), 12);
    year.AddEvent("<a href=\"toy://AB1/1\">AB1/1</a>", EncodeDate(2012, 2, 29));
    const std::string html = year.HTML();
    EXPECT_TRUE(Has(html, "<table border=\"1\" CELLPADDING=1 CELLSPACING=1>")) << html;
    const auto rows = YearViewRows(html);
    // One row for the years, one for the month names and 31 for the days make 33, so day d stands
    // in row d + 1.
    ASSERT_EQ(rows.size(), 33u);
    // One year over all the months, then the month names, "Febuary" as the calendar spells it.
    ASSERT_EQ(rows[0].size(), 2u);
    EXPECT_EQ(rows[0][1].text, "<b>2012</b>");
    // Each month takes two columns, the weekday and the events, so twelve months make 24.
    EXPECT_EQ(rows[0][1].columns, 24);
    EXPECT_EQ(rows[0][1].colour, "ccccff");
    ASSERT_EQ(rows[1].size(), 12u);
    EXPECT_EQ(rows[1][1].text, "<b>Febuary</b>");
    EXPECT_EQ(rows[1][11].text, "<b>December</b>");

    // 29 February 2012 is a day; 30 February and 31 April are grey double cells.
    const TYearViewCell leapDay = DayCell(html, 1, 29);
    EXPECT_EQ(leapDay.columns, 1);
    EXPECT_EQ(leapDay.text, "<small> <a href=\"toy://AB1/1\">AB1/1</a></small>");
    // Pairs of month from 0 and day: February lacks 30 and 31, and April (3), June (5), September
    // (8) and November (10) lack 31.
    const std::vector<std::pair<int, int>> missing = {{1, 30}, {1, 31}, {3, 31},
                                                      {5, 31}, {8, 31}, {10, 31}};
    for (const auto& [month, day] : missing) {
        const TYearViewCell cell = DayCell(html, month, day);
        // A missing day is one cell across both of the month's columns; a day that exists has two
        // cells, of which DayCell returns the events cell with a span of 1.
        EXPECT_EQ(cell.columns, 2) << month << " " << day;
        EXPECT_EQ(cell.colour, "dddddd") << month << " " << day;
    }
    // January has a 31st, so its cell is an ordinary empty one, which tells a day without events
    // from a day that is missing.
    EXPECT_EQ(DayCell(html, 0, 31).columns, 1);
    EXPECT_EQ(DayCell(html, 0, 31).text, "&nbsp;");
}

TEST(YearView, WeekendsAreRedAndWeekdaysBlueBesideAWhiteDay) {
    TYearToView year(EncodeDate(2012, 1, 1), EncodeDate(2012, 1, 31), 1);
    const auto rows = YearViewRows(year.HTML());
    // 1 January 2012 was a Sunday, 2 January a Monday.
    ASSERT_EQ(rows[2].size(), 3u);
    EXPECT_EQ(rows[2][0].text, "<b>1</b>");
    EXPECT_EQ(rows[2][1].text, "<small>Sun</small>");
    EXPECT_EQ(rows[2][1].colour, "ffdddd");
    // At a weekend the events cell is coloured like the weekday cell; on a Monday only the weekday
    // cell has a colour.
    EXPECT_EQ(rows[2][2].colour, "ffdddd");
    EXPECT_EQ(rows[3][1].text, "<small>Mon</small>");
    EXPECT_EQ(rows[3][1].colour, "ddddff");
    EXPECT_EQ(rows[3][2].colour, "");
}

// Each year heading spans its own months: October to December is three months of two columns, so
// 6, and January to March likewise.
TEST(YearView, APeriodAcrossTheNewYearSplitsTheYearHeading) {
    TYearToView year(EncodeDate(2011, 10, 1), EncodeDate(2012, 3, 31), 6);
    const auto rows = YearViewRows(year.HTML());
    ASSERT_EQ(rows[0].size(), 3u);
    EXPECT_EQ(rows[0][1].text, "<b>2011</b>");
    EXPECT_EQ(rows[0][1].columns, 6);
    EXPECT_EQ(rows[0][2].text, "<b>2012</b>");
    EXPECT_EQ(rows[0][2].columns, 6);
    EXPECT_EQ(rows[1][0].text, "<b>October</b>");
    EXPECT_EQ(rows[1][3].text, "<b>January</b>");
    // 29 February 2012 lies in the fifth month shown.
    EXPECT_EQ(DayCell(year.HTML(), 4, 29).columns, 1);
    // Month 4 counted from October is February, whose 30th is missing even in a leap year.
    EXPECT_EQ(DayCell(year.HTML(), 4, 30).colour, "dddddd");
}

// The text is placed as it stands, so callers escape it beforehand: "&amp;" comes out unchanged.
// Without an address there is no link around it.
TEST(YearView, AnEventIsItsLinkAroundItsPictureAndText) {
    EXPECT_EQ(EventHTML("AB1/1 &amp; co", "toy://AB1/1", ""),
              "<a href=\"toy://AB1/1\">AB1/1 &amp; co</a>");
    EXPECT_EQ(EventHTML("Left", "", ""), "Left");
}

}  // namespace
}  // namespace playdex::testing
