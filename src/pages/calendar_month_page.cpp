/*
 * Shows the calendar of one month: TCalendarAction checks the year and month and fills in missing
 * ones, then TCalendarView reads both from the context and writes the heading and the
 * TCalendarMonth table.
 */
#include "pages/calendar_month_page.h"

#include "framework/context.h"
#include "pages/active_days.h"
#include "pages/calendar.h"

namespace playdex {

std::string TCalendarAction::execute() {
    // The first bad parameter ends the action, so only that one is reported.
    for (const TParameterProblem& problem : badParameters())
        throw EConvertError(BadParameterSentence(problem));
    // Zeros are replaced before the range checks, so month=3 alone means March of the current
    // year, while a negative value is still refused.
    if (year == 0) year = YearOf(Today());
    if (month == 0) month = MonthOf(Today());
    if (year < 1 || year > 9999) throw EConvertError("There is no year " + std::to_string(year));
    if (month < 1 || month > 12) throw EConvertError("There is no month " + std::to_string(month));
    return ActionStatus::Success;
}

void TCalendarView::writeHead() {
    // The inherited head comes first; the calendar's style rules are added after it.
    TXHTMLView::writeHead();
    stream().Tag("STYLE");
    stream().Raw(CalendarCSS);
    stream().CloseTag();
}

void TCalendarView::writeBody() {
    // The action has checked both; the view is only ever shown after it.
    const int year = std::stoi(context()->getValue("year"));
    const int month = std::stoi(context()->getValue("month"));
    stream().h(1, FormatDateTime("mmmm yyyy", EncodeDate(year, month, 1)));
    TCalendarMonth calendar(year, month, ActiveDaysOfMonth(year, month));
    stream().Raw(calendar.html());
}

}  // namespace playdex
