#pragma once
// Dates as the summary pages and calendars count them: ISO 8601 weeks (Monday first; week 1 is
// the week holding the year's first Thursday), the last day of a month, and the short relative
// date shown beside each listed item.
#include <string>

#include "base/date_time.h"

namespace playdex {

// 1 = Monday ... 7 = Sunday.
int IsoDayOfWeek(TDateTime date);
// The ISO year and week of the date: 29/12/2014 lies in week 1 of 2015, 01/01/2010 in week 53
// of 2009.
void IsoWeekOf(TDateTime date, int& isoYear, int& week);
// 52 or 53.
int IsoWeeksInYear(int isoYear);
// The Monday of the week; EConvertError when the year has no such week.
TDateTime MondayOfIsoWeek(int isoYear, int week);

// The last day of the month (28 to 31); EConvertError for a month outside 1 to 12 or a year
// outside 1 to 9999.
int DaysInMonth(int year, int month);

// The date as a list shows it: "today" for today without a time of day, the time "hh:mm am" or
// "hh:mm pm" for today with one, "yesterday", "dd mmm" within the year of `now`, else
// "dd mmm yyyy"; nothing for the zero date, which is no date.
std::string CleverDate(TDateTime value, TDateTime now);
std::string CleverDate(TDateTime value);

}  // namespace playdex
