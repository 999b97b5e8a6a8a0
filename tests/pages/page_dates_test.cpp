// ISO weeks, month lengths and the short relative dates of the lists.
#include <gtest/gtest.h>

#include "pages/page_dates.h"

namespace playdex::testing {
namespace {

// An ISO week belongs to the year that holds its Thursday. 1 January 2010 was a Friday, its
// Thursday was 31 December 2009, so it lies in week 53 of 2009. 29 December 2014 was a Monday with
// its Thursday on 1 January 2015, so it already lies in week 1 of 2015.
TEST(IsoWeekTest, DaysFallInTheWeekOfTheirThursday) {
    struct Case {
        int year, month, day;
        int isoYear, week;
    };
    const Case cases[] = {
        {2011, 3, 7, 2011, 10},  {2011, 3, 13, 2011, 10}, {2011, 3, 14, 2011, 11},
        {2011, 3, 6, 2011, 9},   {2010, 1, 1, 2009, 53},  {2010, 1, 3, 2009, 53},
        {2010, 1, 4, 2010, 1},   {2014, 12, 29, 2015, 1}, {2014, 12, 28, 2014, 52},
        {2012, 12, 31, 2013, 1}, {2012, 1, 1, 2011, 52},  {2015, 12, 28, 2015, 53},
        {2016, 1, 3, 2015, 53},  {2016, 1, 4, 2016, 1},   {2020, 12, 31, 2020, 53},
        {2021, 1, 1, 2020, 53},  {2018, 1, 1, 2018, 1},   {2018, 12, 31, 2019, 1},
    };
    for (const auto& c : cases) {
        int isoYear = 0, week = 0;
        IsoWeekOf(EncodeDate(c.year, c.month, c.day), isoYear, week);
        EXPECT_EQ(isoYear, c.isoYear) << c.day << "/" << c.month << "/" << c.year;
        EXPECT_EQ(week, c.week) << c.day << "/" << c.month << "/" << c.year;
    }
}

TEST(IsoWeekTest, MondaysOfWeeksAndTheWeeksOfAYear) {
    EXPECT_EQ(MondayOfIsoWeek(2011, 10), EncodeDate(2011, 3, 7));
    EXPECT_EQ(MondayOfIsoWeek(2015, 1), EncodeDate(2014, 12, 29));
    EXPECT_EQ(MondayOfIsoWeek(2009, 53), EncodeDate(2009, 12, 28));
    EXPECT_EQ(MondayOfIsoWeek(2015, 53), EncodeDate(2015, 12, 28));
    EXPECT_EQ(MondayOfIsoWeek(2010, 1), EncodeDate(2010, 1, 4));
    // A year has 53 weeks when it begins on a Thursday, as 2009, 2015 and 2026 do, or is a leap
    // year beginning on a Wednesday, as 2020 is.
    const std::pair<int, int> lengths[] = {{2009, 53}, {2010, 52}, {2011, 52}, {2015, 53},
                                           {2020, 53}, {2021, 52}, {2026, 53}};
    for (const auto& [year, weeks] : lengths) EXPECT_EQ(IsoWeeksInYear(year), weeks) << year;
    // Week 53 is refused for 2011, which has 52, although it exists in other years. The last two
    // pairs have a valid week but a year out of range.
    for (const auto& [year, week] :
         std::vector<std::pair<int, int>>{{2011, 53}, {2011, 0}, {2011, 54}, {0, 1}, {10000, 1}})
        EXPECT_THROW(MondayOfIsoWeek(year, week), EConvertError) << year << " week " << week;
}

TEST(IsoWeekTest, EveryDayLiesInTheSevenDaysFromItsWeeksMonday) {
    for (TDateTime day = EncodeDate(1999, 12, 1); day <= EncodeDate(2031, 1, 31);
         day = IncDay(day)) {
        int isoYear = 0, week = 0;
        IsoWeekOf(day, isoYear, week);
        // Going from the day to its week and back to a Monday checks the two functions against
        // each other, over every turn of the year in the range.
        TDateTime monday = MondayOfIsoWeek(isoYear, week);
        ASSERT_EQ(IsoDayOfWeek(monday), 1) << ShortDate(day);
        ASSERT_GE(day.value - monday.value, 0) << ShortDate(day);
        ASSERT_LE(day.value - monday.value, 6) << ShortDate(day);
    }
}

TEST(PageDatesTest, MonthLengths) {
    // 1900 is divisible by 100 but not by 400, so it is no leap year; 2000 is one.
    const int cases[][3] = {{2010, 2, 28}, {2012, 2, 29},  {1900, 2, 28}, {2000, 2, 29},
                            {2011, 4, 30}, {2011, 12, 31}, {2011, 1, 31}};
    for (const auto& c : cases) EXPECT_EQ(DaysInMonth(c[0], c[1]), c[2]) << c[0] << "/" << c[1];
    EXPECT_THROW(DaysInMonth(2011, 13), EConvertError);
    EXPECT_THROW(DaysInMonth(2011, 0), EConvertError);
}

TEST(PageDatesTest, CleverDatesSayHowLongAgo) {
    const TDateTime now = ComposeDateTime(EncodeDate(2012, 6, 15), EncodeTime(16, 0, 0));
    // A value without a time gives "today", one with a time gives the clock, where 00:05 is 12:05
    // am. "Yesterday" goes by the calendar: 23:59 on the 14th counts, though it is only some 16
    // hours before now. The year is left out within the current one, even for a day still to come,
    // and an empty value gives no text.
    const std::pair<TDateTime, const char*> cases[] = {
        {EncodeDate(2012, 6, 15), "today"},
        {ComposeDateTime(EncodeDate(2012, 6, 15), EncodeTime(14, 30, 0)), "02:30 pm"},
        {ComposeDateTime(EncodeDate(2012, 6, 15), EncodeTime(0, 5, 0)), "12:05 am"},
        {ComposeDateTime(EncodeDate(2012, 6, 15), EncodeTime(9, 7, 0)), "09:07 am"},
        {ComposeDateTime(EncodeDate(2012, 6, 15), EncodeTime(12, 0, 0)), "12:00 pm"},
        {EncodeDate(2012, 6, 14), "yesterday"},
        {ComposeDateTime(EncodeDate(2012, 6, 14), EncodeTime(23, 59, 0)), "yesterday"},
        {EncodeDate(2012, 2, 3), "03 Feb"},
        {EncodeDate(2012, 12, 25), "25 Dec"},
        {EncodeDate(2011, 2, 3), "03 Feb 2011"},
        {TDateTime(), ""},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(CleverDate(value, now), text) << text;
}

}  // namespace
}  // namespace playdex::testing
