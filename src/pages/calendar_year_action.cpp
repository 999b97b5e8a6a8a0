/*
 * Puts one year's calendar into the context, together with the stylesheet and the years that the
 * page links to.
 */
#include "pages/calendar_year_action.h"

#include "db/database.h"
#include "framework/context.h"
#include "pages/active_days.h"
#include "pages/calendar.h"

namespace playdex {

std::string TCalendarYear2Action::execute() {
    TContext& context = requireContext();
    // Year 0, the default when none is given, becomes the current year before the range check
    // below, which would refuse it.
    if (year == 0) {
        int month = 0, day = 0;
        DecodeDate(Today(), year, month, day);
    }
    if (year < 1 || year > 9999) throw EConvertError("There is no year " + std::to_string(year));
    TCalendarYear calendar(year, ActiveDaysOfYear(year));
    context.put("calendar", calendar.html());
    context.put("calendarCSS", CalendarCSS);
    context.put("templateName", "calendarYear");
    context.putObject("years",
                      std::make_unique<TStringList>(QueryLibrary().getResultSet("#ActiveYears")));
    return ActionStatus::Success;
}

}  // namespace playdex
