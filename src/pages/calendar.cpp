/*
 * Builds month and year calendars as HTML tables whose cells link to summary pages.
 * TCalendarMonth::html writes a heading row, the weekday names, one row per week and, if asked, a
 * row of links to the neighbouring months; TCalendarYear::html places twelve such tables in a grid
 * of its own. All output goes through FStream, where each CloseTag ends the innermost open
 * element, so every opening call needs its CloseTag in the right order. The active days must be
 * sorted, because they are looked up by binary search.
 */
#include "pages/calendar.h"

#include <algorithm>
#include <stdexcept>

#include "framework/url.h"
#include "pages/page_dates.h"

namespace playdex {

std::string YearURL(int year) {
    return makeURL("calendarYear", {"year", std::to_string(year)});
}

// Month, week and day addresses share the action word "calendar" and differ only in the parameters
// they carry; the year has an action word of its own.
std::string MonthURL(int year, int month) {
    return makeURL("calendar", {"year", std::to_string(year), "month", std::to_string(month)});
}

std::string WeekURL(int year, int week) {
    return makeURL("calendar", {"year", std::to_string(year), "week", std::to_string(week)});
}

std::string DayURL(int year, int month, int day) {
    return makeURL("calendar", {"year", std::to_string(year), "month", std::to_string(month), "day",
                                std::to_string(day)});
}

const char* const CalendarCSS =
    " td.calendarDay, td.calendarToday { font: 80% Arial, sans-serif; } td.calendarToday { "
    "border: dotted; border-width: thin; font-weight: bold; } td.calendarWeek { font: 75% Arial, "
    "sans-serif; } ";

TCalendar::TCalendar(int year, std::vector<TDateTime> activeDays)
    : FYear(year), FActiveDays(std::move(activeDays)) {}

// Compares the complete date values, so an active day is found only if it equals the day exactly,
// with no time of day attached.
bool TCalendar::isActive(TDateTime day) const {
    return std::binary_search(FActiveDays.begin(), FActiveDays.end(), day,
                              [](TDateTime a, TDateTime b) { return a.value < b.value; });
}

TCalendarMonth::TCalendarMonth(int year, int month, std::vector<TDateTime> activeDays,
                               bool navigation)
    : TCalendar(year, std::move(activeDays)), FMonth(month), FNavigation(navigation) {}

void TCalendarMonth::weekCell(TDateTime monday) {
    // The link needs the year the ISO week belongs to, which may differ from FYear. Monday 31
    // December 2012 is in week 1 of 2013, so December 2012 ends with a link to year 2013, week 1.
    int isoYear = 0;
    IsoWeekOf(monday, isoYear, FWeek);
    FStream.tdAlign(THAlign::Right, TVAlign::Top, "calendarWeek");
    FStream.Data("(");
    FStream.a(WeekURL(isoYear, FWeek));
    FStream.Data(std::to_string(FWeek));
    FStream.CloseTag();
    FStream.Data(")");
    FStream.CloseTag();
}

std::string TCalendarMonth::html() {
    if (FMonth < 1 || FMonth > 12)
        throw std::runtime_error("TCalendarMonth.month must be 1..12 and not \"" +
                                 std::to_string(FMonth) + "\"");
    // Emptying the stream lets html() be called again on the same object without repeating the
    // earlier table.
    FStream.Clear();
    const TDateTime first = EncodeDate(FYear, FMonth, 1);
    const TDateTime last = EncodeDate(FYear, FMonth, DaysInMonth(FYear, FMonth));

    FStream.table(0, "calendar");
    FStream.tr();
    FStream.tdAlign(THAlign::Left, TVAlign::Top, "calendarDay", "", 3);
    FStream.a(MonthURL(FYear, FMonth));
    FStream.Data(FormatDateTime("mmmm", first));
    FStream.CloseTag();
    FStream.CloseTag();
    FStream.tdAlign(THAlign::Right, TVAlign::Top, "calendarDay", "", 4);
    if (FNavigation) {
        // The arrows stop at years 1 and 9999, the same limits TCalendarAction accepts.
        if (FYear > 1) {
            FStream.a(YearURL(FYear - 1));
            FStream.Data("<");
            FStream.CloseTag();
        }
        FStream.Data(" ");
        FStream.a(YearURL(FYear));
        FStream.Data(std::to_string(FYear));
        FStream.CloseTag();
        FStream.Data(" ");
        if (FYear < 9999) {
            FStream.a(YearURL(FYear + 1));
            FStream.Data(">");
            FStream.CloseTag();
        }
    }
    FStream.CloseTag();
    // The table has eight columns: the heading cells span 3 + 4 for the seven days, and this empty
    // cell stands above the week numbers.
    FStream.td();
    FStream.CloseTag();
    FStream.CloseTag();

    // The weekday names, Monday first: 01/01/1900 was a Monday.
    FStream.tr();
    for (int i = 0; i < 7; ++i) {
        FStream.tdAlign(THAlign::Right, TVAlign::Top, "calendarDay");
        FStream.Data(FormatDateTime("ddd", IncDay(EncodeDate(1900, 1, 1), i)));
        FStream.CloseTag();
    }
    FStream.td();
    FStream.CloseTag();
    FStream.CloseTag();

    // Goes back to the Monday on or before the 1st. 1 March 2011 was a Tuesday, ISO day 2, so the
    // step is 1 - 2 = -1 and the grid starts on 28 February.
    TDateTime monday = IncDay(first, 1 - IsoDayOfWeek(first));
    int cells = 0;
    for (TDateTime day = monday; day <= last; day = IncDay(day)) {
        if (cells == 0) {
            FStream.tr();
            monday = day;
        }
        FStream.tdAlign(THAlign::Right, TVAlign::Top,
                        day == DateOf(today) ? "calendarToday" : "calendarDay");
        // Days before the 1st get an empty cell, which keeps the 1st under its own weekday.
        if (day >= first) {
            int y = 0, m = 0, d = 0;
            DecodeDate(day, y, m, d);
            if (isActive(day)) {
                FStream.a(DayURL(FYear, FMonth, d));
                FStream.Data(std::to_string(d));
                FStream.CloseTag();
            } else {
                FStream.Data(std::to_string(d));
            }
        }
        FStream.CloseTag();
        // The week number closes each full row, using the Monday remembered when the row was
        // opened.
        if (++cells == 7) {
            weekCell(monday);
            FStream.CloseTag();
            cells = 0;
        }
    }
    // Fills up an unfinished last week. March 2011 ends on a Thursday, so four cells are followed
    // by three empty ones; February 2010 fills exactly four weeks and needs no further row.
    if (cells > 0) {
        for (; cells < 7; ++cells) {
            FStream.td();
            FStream.CloseTag();
        }
        weekCell(monday);
        FStream.CloseTag();
    }

    if (FNavigation) {
        // The neighbouring months may fall in another year: January 2011 leads back to December
        // 2010, and December 2011 on to January 2012. A neighbour in year 0 or 10000 gets an empty
        // cell, and no date is encoded for it.
        int beforeYear = FMonth == 1 ? FYear - 1 : FYear;
        int beforeMonth = FMonth == 1 ? 12 : FMonth - 1;
        int afterYear = FMonth == 12 ? FYear + 1 : FYear;
        int afterMonth = FMonth == 12 ? 1 : FMonth + 1;
        FStream.tr();
        FStream.tdAlign(THAlign::Left, TVAlign::Top, "calendarDay", "", 3);
        if (beforeYear >= 1) {
            FStream.a(MonthURL(beforeYear, beforeMonth));
            FStream.Data("<" + FormatDateTime("mmm", EncodeDate(beforeYear, beforeMonth, 1)));
            FStream.CloseTag();
        }
        FStream.CloseTag();
        FStream.tdAlign(THAlign::Right, TVAlign::Top, "calendarDay", "", 4);
        if (afterYear <= 9999) {
            FStream.a(MonthURL(afterYear, afterMonth));
            FStream.Data(FormatDateTime("mmm", EncodeDate(afterYear, afterMonth, 1)) + ">");
            FStream.CloseTag();
        }
        FStream.CloseTag();
        FStream.td();
        FStream.CloseTag();
        FStream.CloseTag();
    }
    FStream.CloseTag();
    return FStream.GetText();
}

std::string TCalendarYear::html() {
    FStream.Clear();
    FStream.table(0, "calendar");
    for (int row = 0; row < 4; ++row) {
        FStream.tr();
        for (int column = 0; column < 3; ++column) {
            // Row 1, column 2 gives 1 * 3 + 2 + 1 = 6, June. Every month receives the whole year's
            // active days and finds its own among them.
            TCalendarMonth month(FYear, row * 3 + column + 1, FActiveDays, false);
            // Without this, each month would mark the real today even when the caller had set
            // another day on the year calendar.
            month.today = today;
            FStream.tdAlign(THAlign::Left, TVAlign::Top);
            // The month is finished markup, so it goes in raw as a table nested in the cell.
            FStream.Raw(month.html());
            FStream.CloseTag();
        }
        FStream.CloseTag();
    }
    FStream.CloseTag();
    return FStream.GetText();
}

}  // namespace playdex
