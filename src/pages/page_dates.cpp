/*
 * Works out ISO weeks from fixed points in the year and words dates relative to a given moment.
 * IsoWeekOf is the base: IsoWeeksInYear asks it about one late December day, and MondayOfIsoWeek
 * uses that count to refuse weeks the year lacks.
 */
#include "pages/page_dates.h"

#include <cmath>

namespace playdex {

// Sunday, 1, becomes 6 % 7 + 1 = 7; Monday, 2, becomes 7 % 7 + 1 = 1.
int IsoDayOfWeek(TDateTime date) {
    // DayOfWeek counts from Sunday = 1.
    return (DayOfWeek(date) + 5) % 7 + 1;
}

void IsoWeekOf(TDateTime date, int& isoYear, int& week) {
    // The week belongs to the year that holds its Thursday.
    TDateTime day = DateOf(date);
    // Monday moves on three days and Sunday back three: Monday 29/12/2014 gives 01/01/2015, hence
    // the year 2015.
    TDateTime thursday = IncDay(day, 4 - IsoDayOfWeek(day));
    int month = 0, dayOfMonth = 0;
    DecodeDate(thursday, isoYear, month, dayOfMonth);
    TDateTime firstOfYear = EncodeDate(isoYear, 1, 1);
    // Counted from 0, so 1 to 7 January give week 1; 31/12/2009 is day 364, and 364 / 7 + 1 = 53.
    int dayOfYear = static_cast<int>(std::lround(thursday.value - firstOfYear.value));
    week = dayOfYear / 7 + 1;
}

int IsoWeeksInYear(int isoYear) {
    // 28 December always lies in the last week of its year.
    int year = 0, week = 0;
    IsoWeekOf(EncodeDate(isoYear, 12, 28), year, week);
    return week;
}

TDateTime MondayOfIsoWeek(int isoYear, int week) {
    // The year is tested first, so IsoWeeksInYear never has to encode a date outside 1 to 9999.
    if (isoYear < 1 || isoYear > 9999 || week < 1 || week > IsoWeeksInYear(isoYear))
        throw EConvertError("There is no week " + std::to_string(week) + " in " +
                            std::to_string(isoYear));
    // 4 January always lies in week 1.
    TDateTime fourth = EncodeDate(isoYear, 1, 4);
    // In 2015 the 4th is a Sunday, so 1 - 7 = -6 days leads to 29/12/2014.
    TDateTime firstMonday = IncDay(fourth, 1 - IsoDayOfWeek(fourth));
    return IncDay(firstMonday, 7 * (week - 1));
}

int DaysInMonth(int year, int month) {
    if (month < 1 || month > 12 || year < 1 || year > 9999)
        throw EConvertError("There is no month " + std::to_string(month) + " in " +
                            std::to_string(year));
    return MonthLength(year, month);
}

std::string CleverDate(TDateTime value, TDateTime now) {
    if (value.IsZero()) return {};
    TDateTime day = DateOf(value);
    TDateTime today = DateOf(now);
    if (day == today) {
        int hour = 0, minute = 0, second = 0, msec = 0;
        DecodeTime(value, hour, minute, second, msec);
        if (!hour && !minute && !second && !msec) return "today";
        std::string suffix = hour < 12 ? " am" : " pm";
        // Hour 0 shows as 12 am, 12 as 12 pm and 13 as 01 pm.
        int clock = hour % 12 == 0 ? 12 : hour % 12;
        std::string text = (clock < 10 ? "0" : "") + std::to_string(clock) + ":" +
                           (minute < 10 ? "0" : "") + std::to_string(minute);
        return text + suffix;
    }
    if (day == IncDay(today, -1)) return "yesterday";
    int year = 0, month = 0, dayOfMonth = 0, thisYear = 0;
    DecodeDate(day, year, month, dayOfMonth);
    // Only the year of today is wanted; month and dayOfMonth are overwritten and not read again.
    DecodeDate(today, thisYear, month, dayOfMonth);
    return FormatDateTime(year == thisYear ? "dd mmm" : "dd mmm yyyy", value);
}

std::string CleverDate(TDateTime value) {
    return CleverDate(value, Now());
}

}  // namespace playdex
