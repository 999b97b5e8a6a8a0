/*
 * Reads the active days in a range of dates through the stored query "#activeDays"; the month and
 * year functions only work out the first and last day and pass them on.
 */
#include "pages/active_days.h"

#include "db/database.h"
#include "pages/page_dates.h"

namespace playdex {

std::vector<TDateTime> ActiveDaysBetween(TDateTime first, TDateTime last) {
    TQueryPtr query = QueryLibrary().getQuery("#activeDays");
    query->SetParam("lowerDate", TSqlValue::Date(first));
    query->SetParam("upperDate", TSqlValue::Date(last));
    query->Open();
    std::vector<TDateTime> days;
    // Nothing here sorts the rows or drops duplicates: the ascending order that
    // TCalendar::isActive relies on has to come from the query.
    for (query->First(); !query->Eof(); query->Next()) days.push_back(query->Field(0).AsDateTime());
    QueryLibrary().close(*query);
    return days;
}

std::vector<TDateTime> ActiveDaysOfMonth(int year, int month) {
    // The last day follows the calendar: February 2012 runs from the 1st to the 29th.
    return ActiveDaysBetween(EncodeDate(year, month, 1),
                             EncodeDate(year, month, DaysInMonth(year, month)));
}

std::vector<TDateTime> ActiveDaysOfYear(int year) {
    return ActiveDaysBetween(EncodeDate(year, 1, 1), EncodeDate(year, 12, 31));
}

}  // namespace playdex
