// The day-number date type: calendar arithmetic, times, formats and the storage forms.
#include <gtest/gtest.h>

#include <time.h>

#include <cmath>

#include "base/date_time.h"

namespace playdex::testing {
namespace {

// `number` counts days from 1899-12-30, which is day 0 and a Saturday; earlier days are negative.
struct KnownDay {
    int year, month, day;
    double number;
    int dayOfWeek;  // 1 = Sunday
};

// 1900-03-01 shows that 1900 had no leap day: January 1st is 2, and 31 + 28 days later is 61. The
// negative rows check that weekdays keep their order below zero, where day -1 is a Friday.
const KnownDay KnownDays[] = {
    {1899, 12, 30, 0, 7},       {1899, 12, 31, 1, 1},      {1900, 1, 1, 2, 2},
    {1900, 3, 1, 61, 5},        {2000, 1, 1, 36526, 7},    {2000, 2, 29, 36585, 3},
    {2000, 3, 1, 36586, 4},     {2024, 3, 5, 45356, 3},    {1899, 12, 29, -1, 6},
    {1800, 1, 1, -36522, 4},    {1600, 2, 29, -109512, 3}, {1, 1, 1, -693593, 2},
    {9999, 12, 31, 2958465, 6},
};

TEST(DateTimeTest, KnownDaysHaveTheirNumbersAndWeekDays) {
    for (const auto& known : KnownDays) {
        SCOPED_TRACE(std::to_string(known.year) + "-" + std::to_string(known.month) + "-" +
                     std::to_string(known.day));
        const TDateTime date = EncodeDate(known.year, known.month, known.day);
        // Whole day numbers of this size are exact in a double, so plain equality is enough.
        EXPECT_EQ(date.value, known.number);
        int y, m, d;
        DecodeDate(date, y, m, d);
        EXPECT_EQ(y, known.year);
        EXPECT_EQ(m, known.month);
        EXPECT_EQ(d, known.day);
        EXPECT_EQ(DayOfWeek(date), known.dayOfWeek);
    }
    EXPECT_TRUE(TDateTime().IsZero());
    // A default value and the real day 1899-12-30 are the same number, so the type cannot tell
    // them apart.
    EXPECT_TRUE(EncodeDate(1899, 12, 30).IsZero());
}

// The test has its own leap year rule, so that it does not check the library against itself. A
// century year must divide by 400: February has 28 days in 1900 and 29 in 2000.
int MonthLength(int year, int month) {
    if (month == 2) return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 29 : 28;
    return month == 4 || month == 6 || month == 9 || month == 11 ? 30 : 31;
}

// Every day of the whole range follows the one before it in the calendar and encodes back to its
// own number.
TEST(DateTimeTest, EveryDayFromYear1To9999FollowsTheCalendar) {
    // y, m and d hold the expected date and are moved on by hand, while `day` runs through all
    // 3,652,059 numbers. The checks are ASSERTs so that one mistake does not fail again for each
    // later day.
    int y = 1, m = 1, d = 1;
    for (int day = -693593; day <= 2958465; ++day) {
        int year, month, dayOfMonth;
        DecodeDate(TDateTime(day), year, month, dayOfMonth);
        ASSERT_TRUE(year == y && month == m && dayOfMonth == d) << "day number " << day;
        ASSERT_EQ(EncodeDate(y, m, d).value, day);
        // February 28th of 1900 becomes 29, which is more than 28, so the next expected day is
        // March 1st.
        if (++d > MonthLength(y, m)) {
            d = 1;
            if (++m > 12) {
                m = 1;
                ++y;
            }
        }
    }
}

TEST(DateTimeTest, DaysThatDoNotExistAreRefused) {
    const int invalid[][3] = {{2001, 2, 29}, {1900, 2, 29}, {2023, 4, 31}, {2024, 13, 1},
                              {2024, 0, 1},  {2024, 1, 0},  {0, 1, 1},     {10000, 1, 1}};
    for (const auto& day : invalid) {
        // The 42 is a marker: a refused date must leave the result as it was.
        TDateTime result(42);
        EXPECT_FALSE(TryEncodeDate(day[0], day[1], day[2], result));
        EXPECT_EQ(result.value, 42);
        EXPECT_THROW(EncodeDate(day[0], day[1], day[2]), EConvertError);
    }
    TDateTime leap;
    EXPECT_TRUE(TryEncodeDate(2000, 2, 29, leap));
    // EXPECT_THROW cannot look at the message, so the exception is caught by hand. The text starts
    // with the name of its class.
    try {
        EncodeDate(2023, 2, 30);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "EConvertError: Invalid argument to date encode");
    }
}

TEST(DateTimeTest, TimesAreFractionsOfADay) {
    struct Case {
        int h, n, s, ms;
        double value;
    };
    // A millisecond is 1/86400000 of a day, so the last one before midnight is 86399999 of them.
    const Case cases[] = {{0, 0, 0, 0, 0.0},
                          {12, 0, 0, 0, 0.5},
                          {6, 0, 0, 0, 0.25},
                          {18, 0, 0, 0, 0.75},
                          {23, 59, 59, 999, 86399999 / 86400000.0},
                          {0, 0, 1, 0, 1 / 86400.0}};
    for (const auto& c : cases) {
        const TDateTime time = EncodeTime(c.h, c.n, c.s, c.ms);
        EXPECT_DOUBLE_EQ(time.value, c.value);
        int h, n, s, ms;
        // The time is read back from a full date. Day 45356 takes up bits of the double that the
        // fraction had to itself, and decoding must still find the same millisecond.
        DecodeTime(ComposeDateTime(EncodeDate(2024, 3, 5), time), h, n, s, ms);
        EXPECT_EQ(h * 3600000 + n * 60000 + s * 1000 + ms,
                  c.h * 3600000 + c.n * 60000 + c.s * 1000 + c.ms);
    }
    // Each upper limit is tested with the first value beyond it, so 24:00 is refused and does not
    // mean the next midnight.
    EXPECT_THROW(EncodeTime(24, 0, 0), EConvertError);
    EXPECT_THROW(EncodeTime(0, 60, 0), EConvertError);
    EXPECT_THROW(EncodeTime(0, 0, 60), EConvertError);
    EXPECT_THROW(EncodeTime(0, 0, 0, 1000), EConvertError);
    EXPECT_THROW(EncodeTime(-1, 0, 0), EConvertError);
}

TEST(DateTimeTest, ATimeBeforeDayZeroIsStillTheTimeOfThatDay) {
    // Below zero the time is taken away from the day number: day -1 at 06:00 is -1.25, not -0.75.
    // The whole part gives the day and the size of the fraction gives the time.
    const TDateTime value = ComposeDateTime(EncodeDate(1899, 12, 29), EncodeTime(6, 0, 0));
    EXPECT_EQ(value.value, -1.25);
    int y, m, d, h, n, s, ms;
    DecodeDate(value, y, m, d);
    DecodeTime(value, h, n, s, ms);
    EXPECT_EQ(ShortDate(value), "29/12/1899");
    EXPECT_EQ(h, 6);
    // The whole part of -0.5 is zero, so this is noon on day 0 and not on the day before.
    EXPECT_EQ(IsoDateTime(TDateTime(-0.5)), "1899-12-30 12:00:00");
}

// A value a hair before midnight rounds to the next day in both halves, never to 24:00.
TEST(DateTimeTest, DateAndTimeRoundTheSameWay) {
    // The gap of 1e-10 days is about 9 microseconds, far less than half a millisecond, so the
    // value rounds up to day 1.
    const TDateTime value(1.0 - 1e-10);
    EXPECT_EQ(IsoDateTime(value), "1899-12-31 00:00:00");
    EXPECT_EQ(DateOf(value).value, 1);
}

TEST(DateTimeTest, NowIsTheLocalClock) {
    const time_t seconds = ::time(nullptr);
    tm local{};
    ::localtime_r(&seconds, &local);
    const TDateTime expected =
        ComposeDateTime(EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday),
                        EncodeTime(local.tm_hour, local.tm_min, local.tm_sec));
    const TDateTime now = Now();
    // The expected time has lost its fraction of a second and was read a little earlier, hence the
    // two seconds allowed.
    EXPECT_LT(std::fabs(now.value - expected.value) * 86400, 2.0);
    const TDateTime today = Today();
    EXPECT_EQ(today.value, std::floor(today.value));
    EXPECT_LE(today, now);
    EXPECT_LT(now, IncDay(today));
}

TEST(DateTimeTest, FormatsUseTheDesktopPatternLetters) {
    const TDateTime value = ComposeDateTime(EncodeDate(2024, 3, 5), EncodeTime(14, 7, 9));
    // "m" means minutes when it follows an hour and months elsewhere: "h mm" gives 14 07, but in
    // "hh dd mm" the day comes between and "mm" is the month. Five or six "d" stand for a whole
    // date. Quoted text is copied without its quotes, even when unclosed, and characters with no
    // meaning are copied as they are.
    const std::pair<const char*, const char*> cases[] = {
        {"d/m/yy", "5/3/24"},
        {"dd/mm/yyyy", "05/03/2024"},
        {"DD/MM/YYYY", "05/03/2024"},
        {"ddd dddd", "Tue Tuesday"},
        {"mmm mmmm", "Mar March"},
        {"hh:mm:ss", "14:07:09"},
        {"HH:MM", "14:07"},
        {"h:n:s", "14:7:9"},
        {"hh:nn", "14:07"},
        {"h mm", "14 07"},
        {"hh dd mm", "14 05 03"},
        {"yyyy-mm-dd hh:nn:ss", "2024-03-05 14:07:09"},
        {"ddddd", "05/03/2024"},
        {"dddddd", "05 March 2024"},
        {"'at' hh \"o'clock\"", "at 14 o'clock"},
        {"x=d, [m]", "x=5, [3]"},
        {"'unclosed", "unclosed"},
        {"", ""},
    };
    for (const auto& [pattern, expected] : cases)
        EXPECT_EQ(FormatDateTime(pattern, value), expected) << pattern;
    EXPECT_EQ(FormatDateTime("yy", EncodeDate(2005, 1, 1)), "05");
    // Years are padded with zeros to four digits, so year 5 becomes "0005".
    EXPECT_EQ(FormatDateTime("yyyy", EncodeDate(5, 1, 1)), "0005");
}

TEST(DateTimeTest, StorageFormsRoundTrip) {
    const TDateTime value = ComposeDateTime(EncodeDate(2024, 3, 5), EncodeTime(14, 7, 9));
    EXPECT_EQ(ShortDate(value), "05/03/2024");
    EXPECT_EQ(IsoDate(value), "2024-03-05");
    EXPECT_EQ(IsoDateTime(value), "2024-03-05 14:07:09");
    // The zero value is written as its day, not as empty text.
    EXPECT_EQ(IsoDate(TDateTime()), "1899-12-30");

    // A blank or a "T" may stand before the time, and a date alone means midnight. The 1800 row
    // reads 06:00 as a quarter taken from -36522, which gives -36522.25.
    const std::pair<const char*, TDateTime> valid[] = {
        {"2024-03-05", EncodeDate(2024, 3, 5)},
        {"2024-03-05 14:07:09", value},
        {"2024-03-05T14:07:09", value},
        {"1899-12-30", TDateTime()},
        {"1800-01-01 06:00:00", TDateTime(-36522.25)},
    };
    for (const auto& [text, expected] : valid) {
        TDateTime parsed(99);
        EXPECT_TRUE(ParseIso(text, parsed)) << text;
        EXPECT_EQ(parsed.value, expected.value) << text;
    }
    // The form is strict: two-digit months, seconds present, hours below 24, dashes in the date
    // and nothing after the end, not even a blank.
    for (const char* text :
         {"2024-02-30", "2024-3-05", "2024-03-05 24:00:00", "", "2024-03-05 14:07", "abcd-ef-gh",
          "2024/03/05", "2024-03-05X14:07:09", "2024-03-05 14:07:09 "}) {
        TDateTime parsed(99);
        EXPECT_FALSE(ParseIso(text, parsed)) << text;
        // A text that is refused must leave the marker 99 in place.
        EXPECT_EQ(parsed.value, 99) << text;
    }
}

}  // namespace
}  // namespace playdex::testing
