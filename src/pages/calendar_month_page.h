#pragma once
// The page of one month's calendar (calendarMonth?year=2011&month=3): the month with its active
// days linked to the summary of each day, and links to the months before and after it.
#include <string>

#include "base/property_registry.h"
#include "framework/actions.h"
#include "framework/views.h"

namespace playdex {

class TCalendarAction : public TActionWithContext {
  public:
    int year = 0;
    int month = 0;
    int day = 0;
    int week = 0;

    template <class Self>
    static void publishProperties(TPropertyBuilder<Self>& builder) {
        builder.Field("year", &Self::year, true)
            .Field("month", &Self::month, true)
            .Field("day", &Self::day, true)
            .Field("week", &Self::week, true);
    }

    // A year or month of 0 becomes the current one. A year outside 1 to 9999, a month outside
    // 1 to 12, or a value that is not a number raises EConvertError, so that the page says what
    // was wrong instead of showing some other month.
    std::string execute() override;
};

// Writes the month calendar of the context's "year" and "month".
class TCalendarView : public TXHTMLView {
  protected:
    void writeHead() override;
    void writeBody() override;
};

}  // namespace playdex
