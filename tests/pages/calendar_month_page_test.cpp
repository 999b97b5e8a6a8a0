// The page of one month's calendar.
#include <gtest/gtest.h>

#include "pages/pages_test_support.h"

namespace playdex::testing {
namespace {

using CalendarMonthPageTest = PagesTest;

TEST_F(CalendarMonthPageTest, TheMonthLinksEachActiveDayToItsSummary) {
    AddToy("AB 0001/01", "AB1/1", "Ark", "2011-03-07");
    AddMember(5, "Ann", "2009-06-01");
    // The loan begins in February and ends on 21 March, so the March page has to mark the day of
    // return, whatever its hour, and leave the day of lending alone.
    AddHistory("AB 0001/01", 5, "2011-02-04", "2011-03-21 11:00:00");
    const std::string page = Show("calendarMonth?year=2011&month=3");
    EXPECT_TRUE(Has(page, "<TITLE>Calendar </TITLE>")) << page;
    EXPECT_TRUE(Has(page, "March 2011")) << page;
    EXPECT_EQ(Count(page, "<TABLE CLASS=\"calendar\">"), 1);
    EXPECT_TRUE(Has(page, "td.calendarDay"));
    for (const char* day : {"day=7\">7</A>", "day=21\">21</A>"})
        EXPECT_TRUE(Has(page, std::string("<A HREF=\"calendar?year=2011&amp;month=3&amp;") + day))
            << day;
    // One link for the purchase on the 7th and one for the return on the 21st. A third would mean
    // that a day of another month, such as 4 February, had slipped in.
    EXPECT_EQ(Count(page, "&amp;day="), 2);
    // The neighbouring months are a click away.
    EXPECT_TRUE(Has(page, "calendar?year=2011&amp;month=2"));
    EXPECT_TRUE(Has(page, "calendar?year=2011&amp;month=4"));
}

// Each missing part is filled in by itself: with neither, both month and year come from today;
// with month=2 just the year does. The quotes inside the second format make "February" literal
// text, so the expected title doesn't follow the current month.
TEST_F(CalendarMonthPageTest, WithoutAYearOrMonthTheCurrentMonthIsShown) {
    EXPECT_TRUE(Has(Show("calendarMonth"), FormatDateTime("mmmm yyyy", Today())));
    EXPECT_TRUE(Has(Show("calendarMonth?month=2"), FormatDateTime("\"February\" yyyy", Today())));
}

// A bad value must not escape from Show as an exception: it comes back as a page with the
// dispatcher's error heading and a message naming the value. For "abc", which isn't a number, the
// test asks only that the text itself is shown.
TEST_F(CalendarMonthPageTest, AMonthOrYearOutOfRangeIsAnErrorPageThatSaysSo) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"calendarMonth?year=2011&month=13", "There is no month 13"},
        {"calendarMonth?year=2011&month=-1", "There is no month -1"},
        {"calendarMonth?year=10000&month=1", "There is no year 10000"},
        {"calendarMonth?year=-5&month=1", "There is no year -5"},
        {"calendarMonth?year=2011&month=abc", "abc"},
    };
    for (const auto& [url, message] : cases) {
        const std::string page = Show(url);
        EXPECT_TRUE(Has(page, "Error while dispatching url")) << url << page;
        EXPECT_TRUE(Has(page, message)) << url << page;
        // The error takes the place of the calendar; no table may be left on the page beside it.
        EXPECT_FALSE(Has(page, "CLASS=\"calendar\"")) << url;
    }
}

}  // namespace
}  // namespace playdex::testing
