// The month and year calendars: their rows, week numbers, links and marked days.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "pages/calendar.h"
#include "support/text_checks.h"

namespace playdex::testing {
namespace {

// The search goes on one character after each find, so overlapping finds count too: "aa" is found
// twice in "aaa".
int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// The rows of the table, each as the texts of its cells.
std::vector<std::vector<std::string>> Rows(const std::string& html) {
    // Works by patterns and not by a parser, so it depends on how the calendar writes its table. A
    // row must open with a bare <TR> and stand on one line, because the dot doesn't match a line
    // break. The lazy .*? ends each row and each cell at its first closing tag. Entities stay as
    // written, which is why the tests expect "&lt;" in the texts.
    std::vector<std::vector<std::string>> rows;
    static const std::regex row("<TR>(.*?)</TR>");
    static const std::regex cell("<TD[^>]*>(.*?)</TD>");
    static const std::regex tag("<[^>]*>");
    for (std::sregex_iterator r(html.begin(), html.end(), row), end; r != end; ++r) {
        // This has to be a named string: the inner iterator points into it for as long as the loop
        // over the cells runs, and a temporary would already be gone.
        std::string inside = (*r)[1];
        std::vector<std::string> cells;
        // The default-built `end` marks the end for both loops. Tags inside a cell are dropped, so
        // a linked day reads "20" like one without a link.
        for (std::sregex_iterator c(inside.begin(), inside.end(), cell); c != end; ++c)
            cells.push_back(std::regex_replace(std::string((*c)[1]), tag, ""));
        rows.push_back(cells);
    }
    return rows;
}

TEST(CalendarTest, JanuaryTwoThousandTenStartsInTheLastWeekOfTheYearBefore) {
    TCalendarMonth calendar(2010, 1, {EncodeDate(2010, 1, 1), EncodeDate(2010, 1, 20)});
    // A today far from January 2010 keeps the result the same on whatever day the test runs, and
    // allows the check at the end that no cell is marked.
    calendar.today = EncodeDate(2000, 1, 1);
    const std::string html = calendar.html();
    auto rows = Rows(html);
    // Heading, weekdays, five weeks, navigation.
    ASSERT_EQ(rows.size(), 8u) << html;
    EXPECT_EQ(rows[0][0], "January");
    EXPECT_EQ(rows[0][1], "&lt; 2010 &gt;");
    EXPECT_EQ(rows[1],
              (std::vector<std::string>{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun", ""}));
    // 1 January 2010 is a Friday, so four empty cells come before it. The Thursday of that week is
    // 31 December 2009, which makes it week 53 of 2009 by the ISO rule, and so the week link
    // further down names 2009 and not 2010.
    EXPECT_EQ(rows[2], (std::vector<std::string>{"", "", "", "", "1", "2", "3", "(53)"}));
    EXPECT_EQ(rows[3].back(), "(1)");
    EXPECT_EQ(rows[6], (std::vector<std::string>{"25", "26", "27", "28", "29", "30", "31", "(4)"}));
    EXPECT_TRUE(Has(html, "HREF=\"calendar?year=2009&amp;week=53\""));
    for (int week = 1; week <= 4; ++week)
        EXPECT_TRUE(Has(html, "HREF=\"calendar?year=2010&amp;week=" + std::to_string(week) + "\""));
    // Only the active days link to their summary, and every day link names 2010.
    EXPECT_TRUE(Has(html, "<A HREF=\"calendar?year=2010&amp;month=1&amp;day=1\">1</A>"));
    EXPECT_TRUE(Has(html, "<A HREF=\"calendar?year=2010&amp;month=1&amp;day=20\">20</A>"));
    // Two active days were given, so two links to days are expected; the other 29 are plain text.
    EXPECT_EQ(Count(html, "&amp;day="), 2);
    EXPECT_TRUE(Has(html, "HREF=\"calendar?year=2010&amp;month=1\">January</A>"));
    EXPECT_TRUE(Has(html, "HREF=\"calendarYear?year=2009\">&lt;</A>"));
    EXPECT_TRUE(Has(html, "HREF=\"calendarYear?year=2011\">&gt;</A>"));
    EXPECT_EQ(rows[7][0], "&lt;Dec");
    EXPECT_EQ(rows[7][1], "Feb&gt;");
    EXPECT_TRUE(Has(html, "HREF=\"calendar?year=2009&amp;month=12\">&lt;Dec</A>"));
    EXPECT_EQ(Count(html, "calendarToday"), 0);
}

TEST(CalendarTest, AMonthFromMondayToSundayHasNoEmptyCells) {
    // February 2010 begins on a Monday and ends on a Sunday.
    TCalendarMonth calendar(2010, 2, {});
    auto rows = Rows(calendar.html());
    // Heading, weekdays, four weeks and navigation. The weeks are therefore rows 2 to 5, and their
    // eighth cell, the week number, is left out of the check for empty cells.
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[2][0], "1");
    EXPECT_EQ(rows[5][6], "28");
    for (std::size_t r = 2; r < 6; ++r)
        for (std::size_t c = 0; c < 7; ++c) EXPECT_FALSE(rows[r][c].empty()) << r << "," << c;
    // A month that ends mid-week is filled out with empty cells before its week cell.
    TCalendarMonth march(2010, 3, {});
    auto marchRows = Rows(march.html());
    // 31 March 2010 is a Wednesday, so four empty cells follow it before the week number. March
    // begins on a Monday and takes five weeks, which makes row 6 its last.
    EXPECT_EQ(marchRows[6], (std::vector<std::string>{"29", "30", "31", "", "", "", "", "(13)"}));
}

TEST(CalendarTest, TodayIsMarkedEvenBeforeTheFirstOfTheMonth) {
    TCalendarMonth calendar(2010, 1, {});
    // 29 December 2009 is the Tuesday of the week in which January 2010 begins. Its cell shows no
    // number but carries the mark all the same.
    calendar.today = EncodeDate(2009, 12, 29);
    std::string html = calendar.html();
    EXPECT_EQ(Count(html, "CLASS=\"calendarToday\""), 1);
    EXPECT_TRUE(Has(html, "<TD ALIGN=\"RIGHT\" VALIGN=\"TOP\" CLASS=\"calendarToday\"></TD>"))
        << html;
    calendar.today = EncodeDate(2010, 1, 15);
    html = calendar.html();
    // No active days were given, so the 15 stands directly in its cell, without a link around it.
    EXPECT_TRUE(Has(html, "CLASS=\"calendarToday\">15</TD>")) << html;
}

// The calendar runs from year 1 to year 9999. At either end the link to the year beyond must be
// missing while the one pointing inwards stays. December 2011 is the ordinary case beside them:
// its next month is January of 2012.
TEST(CalendarTest, TheEndsOfTheCalendarHaveNoLinksBeyondThem) {
    std::string first = TCalendarMonth(1, 1, {}).html();
    EXPECT_FALSE(Has(first, "calendarYear?year=0"));
    EXPECT_FALSE(Has(first, "&gt;Dec") || Has(first, "year=0&amp;month=12"));
    EXPECT_TRUE(Has(first, "HREF=\"calendarYear?year=2\">&gt;</A>"));
    std::string last = TCalendarMonth(9999, 12, {}).html();
    EXPECT_FALSE(Has(last, "calendarYear?year=10000"));
    EXPECT_FALSE(Has(last, "year=10000"));
    EXPECT_TRUE(Has(last, "HREF=\"calendarYear?year=9998\">&lt;</A>"));
    std::string december = TCalendarMonth(2011, 12, {}).html();
    EXPECT_TRUE(Has(december, "HREF=\"calendar?year=2012&amp;month=1\">Jan&gt;</A>"));
    for (int month : {0, 13, -1}) {
        // Construction and html() are both inside the try, so the test doesn't settle which of
        // them refuses the month. ADD_FAILURE lets the loop go on to the other months, where FAIL
        // would leave the test.
        try {
            TCalendarMonth(2011, month, {}).html();
            ADD_FAILURE() << month;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "TCalendarMonth.month must be 1..12 and not \"" +
                                                 std::to_string(month) + "\"");
        }
    }
}

TEST(CalendarTest, AYearIsTwelveMonthsWithoutNavigation) {
    TCalendarYear calendar(2011, {EncodeDate(2011, 3, 7), EncodeDate(2011, 12, 31)});
    calendar.today = EncodeDate(2011, 7, 4);
    const std::string html = calendar.html();
    // One more table than there are months, all with the same class.
    EXPECT_EQ(Count(html, "<TABLE CLASS=\"calendar\">"), 13);
    for (const char* month : {"January", "June", "December"})
        EXPECT_TRUE(Has(html, std::string(">") + month + "</A>")) << month;
    EXPECT_FALSE(Has(html, "calendarYear?year="));
    // A link to a following month or year would end in this text, as "Feb&gt;</A>" does in the
    // calendar of a single month.
    EXPECT_FALSE(Has(html, "&gt;</A>"));
    EXPECT_TRUE(Has(html, "HREF=\"calendar?year=2011&amp;month=3&amp;day=7\">7</A>"));
    EXPECT_TRUE(Has(html, "HREF=\"calendar?year=2011&amp;month=12&amp;day=31\">31</A>"));
    EXPECT_EQ(Count(html, "&amp;day="), 2);
    // The pattern includes the number, so an empty cell marked as today in a neighbouring month
    // would not be counted here.
    EXPECT_EQ(Count(html, "CLASS=\"calendarToday\">4</TD>"), 1);
}

// The addresses hold a plain "&". It becomes "&amp;" in the HTML, which is the form the tests
// above look for.
TEST(CalendarTest, AddressesOfTheCalendarPages) {
    EXPECT_EQ(YearURL(2011), "calendarYear?year=2011");
    EXPECT_EQ(MonthURL(2011, 3), "calendar?year=2011&month=3");
    EXPECT_EQ(WeekURL(2009, 53), "calendar?year=2009&week=53");
    EXPECT_EQ(DayURL(2011, 3, 7), "calendar?year=2011&month=3&day=7");
}

}  // namespace
}  // namespace playdex::testing
