/*
 * Collects event texts by day and lays them out as a calendar table, with a row for each day
 * number and two columns for each month. Events must be added before HTML is called, since it
 * looks them up through GetEvent while it writes the cells. Event texts go into the table as
 * markup, which is what EventHTML makes.
 */
#include "ui/year_view.h"

#include <cmath>

#include "html/html_builders.h"

namespace playdex {

const char* const CalendarMonthNames[12] = {"January",   "Febuary", "March",    "April",
                                            "May",       "June",    "July",     "August",
                                            "September", "October", "November", "December"};

namespace {

constexpr const char* HeaderColour = "ccccff";
constexpr const char* MissingDayColour = "dddddd";

long long DayKey(TDateTime date) {
    // AddEvent and GetEvent both use this whole-day key, so events at different times of one day
    // share an entry.
    return static_cast<long long>(std::floor(DateOf(date).value));
}

bool IsWeekend(TDateTime date) {
    const int weekday = DayOfWeek(date);
    return weekday == 1 || weekday == 7;
}

}  // namespace

TDiary::TDiary(TDateTime start, TDateTime end) : FStart(DateOf(start)), FEnd(DateOf(end)) {}

void TDiary::AddEvent(const std::string& text, TDateTime date) {
    const TDateTime day = DateOf(date);
    // Both ends count: the time has been dropped, so an event late on the last day is kept.
    if (day < FStart || day > FEnd) return;
    std::string& entry = FEntries[DayKey(day)];
    entry += " " + text;
}

std::string TDiary::GetEvent(TDateTime date) const {
    const auto found = FEntries.find(DayKey(date));
    if (found == FEntries.end()) return "&nbsp;";
    return "<small>" + found->second + "</small>";
}

TYearToView::TYearToView(TDateTime start, TDateTime end, int months)
    : TDiary(start, end), FMonths(months) {}

// The number of months is given apart from the dates, so the two must agree; the heading has room
// for two calendar years at most.
std::string TYearToView::HTML() const {
    int startYear = 0, startMonth = 0, day = 0, endYear = 0, endMonth = 0;
    DecodeDate(Start(), startYear, startMonth, day);
    DecodeDate(End(), endYear, endMonth, day);

    THTMLTable table;
    table.Border = 1;
    table.CellPadding = 1;
    table.CellSpacing = 1;
    table.StartTable();

    auto header = [&table](const std::string& text, int columns, int rows = 1) {
        // StartItemCol takes rows before columns, the reverse of this helper.
        table.StartItemCol(rows, columns, HeaderColour, TVAlign::Top, THAlign::Center);
        table.Append(text);
        table.EndItem();
    };

    table.StartRow();
    // The corner cell spans both heading rows, so the month row below starts straight at the first
    // month.
    header("&nbsp;", 1, 2);
    if (startYear == endYear) {
        header("<b>" + std::to_string(startYear) + "</b>", 2 * FMonths);
    } else {
        // A start in April gives 13 - 4 = 9 months, so 18 columns; of 12 months the other 3 take
        // 6.
        const int firstYearMonths = 13 - startMonth;
        header("<b>" + std::to_string(startYear) + "</b>", 2 * firstYearMonths);
        header("<b>" + std::to_string(startYear + 1) + "</b>", 2 * (FMonths - firstYearMonths));
    }
    table.EndRow();

    table.StartRow();
    for (int i = 0; i < FMonths; ++i)
        header(std::string("<b>") + CalendarMonthNames[(startMonth - 1 + i) % 12] + "</b>", 2);
    table.EndRow();

    for (int dayNumber = 1; dayNumber <= 31; ++dayNumber) {
        table.StartRow();
        header("<b>" + std::to_string(dayNumber) + "</b>", 1);
        for (int i = 0; i < FMonths; ++i) {
            // For a start in April, i = 9 gives (3 + 9) % 12 + 1 = 1 here and 12 / 12 = 1 year
            // more below: January of the next year.
            const int month = (startMonth - 1 + i) % 12 + 1;
            const int year = startYear + (startMonth - 1 + i) / 12;
            // Tested before EncodeDate, which would otherwise be asked for days such as 30
            // February. One cell covers both columns of the month.
            if (dayNumber > MonthLength(year, month)) {
                table.StartItemCol(1, 2, MissingDayColour, TVAlign::Top, THAlign::Left);
                table.EndItem();
                continue;
            }
            const TDateTime date = EncodeDate(year, month, dayNumber);
            const bool weekend = IsWeekend(date);
            table.StartItemCol(1, 1, weekend ? "ffdddd" : "ddddff", TVAlign::Top, THAlign::Left);
            table.Append("<small>" + FormatDateTime("ddd", date) + "</small>");
            table.EndItem();
            table.StartItemCol(1, 1, weekend ? "ffdddd" : "ffffff", TVAlign::Top, THAlign::Left);
            table.Append(GetEvent(date));
            table.EndItem();
        }
        table.EndRow();
    }
    table.EndTable();
    return table.GetText();
}

std::string EventHTML(const std::string& text, const std::string& link, const std::string& image) {
    THTMLSource html;
    // The link opens before the picture is added, so that picture and text both lie inside it.
    if (!link.empty()) html.StartLink(link);
    if (!image.empty()) html.AddImageSized(image, false, 16, 16);
    html.Append(text);
    if (!link.empty()) html.EndLink();
    return html.GetText();
}

}  // namespace playdex
