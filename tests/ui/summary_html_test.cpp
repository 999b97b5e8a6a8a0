// The long dates of titles and summary boxes: the ordinal suffix of every kind of day.
#include <gtest/gtest.h>

#include "base/date_time.h"
#include "ui/summary_html.h"

namespace playdex::testing {
namespace {

// The suffix follows the last digit, except that 11, 12 and 13 take "th": 1 and 21 give "st", but
// 11 gives "th".
TEST(LongDates, EachDayTakesItsOrdinalSuffix) {
    struct Case {
        int day;
        const char* html;
        const char* plain;
    };
    // The HTML form raises the suffix in SUP tags and leaves the weekday out; the plain form
    // begins with the weekday and has no markup. The weekdays are those of December 2026, so
    // changing the year or month below means changing them too.
    const Case cases[] = {
        {1, "1<SUP>st</SUP> December, 2026", "Tuesday 1st December, 2026"},
        {2, "2<SUP>nd</SUP> December, 2026", "Wednesday 2nd December, 2026"},
        {3, "3<SUP>rd</SUP> December, 2026", "Thursday 3rd December, 2026"},
        {11, "11<SUP>th</SUP> December, 2026", "Friday 11th December, 2026"},
        {12, "12<SUP>th</SUP> December, 2026", "Saturday 12th December, 2026"},
        {13, "13<SUP>th</SUP> December, 2026", "Sunday 13th December, 2026"},
        {21, "21<SUP>st</SUP> December, 2026", "Monday 21st December, 2026"},
        {22, "22<SUP>nd</SUP> December, 2026", "Tuesday 22nd December, 2026"},
        {23, "23<SUP>rd</SUP> December, 2026", "Wednesday 23rd December, 2026"},
        {31, "31<SUP>st</SUP> December, 2026", "Thursday 31st December, 2026"},
    };
    for (const Case& c : cases) {
        const TDateTime date = EncodeDate(2026, 12, c.day);
        EXPECT_EQ(LongDateHTML(date), c.html);
        EXPECT_EQ(LongDate(date), c.plain);
    }
}

}  // namespace
}  // namespace playdex::testing
