#pragma once
// Month and year calendars as HTML tables. Each day on which something happened links to the
// summary page of that day; the month name, the week numbers and the years link to the pages of
// their month, week and year.
#include <string>
#include <vector>

#include "base/date_time.h"
#include "html/xml_stream.h"

namespace playdex {

// The addresses the calendars link to.
std::string YearURL(int year);
std::string MonthURL(int year, int month);
std::string WeekURL(int year, int week);
std::string DayURL(int year, int month, int day);

// The style rules for the calendar's cells, for a page that shows a calendar.
extern const char* const CalendarCSS;

class TCalendar {
  public:
    // `activeDays` ascending.
    TCalendar(int year, std::vector<TDateTime> activeDays);
    virtual ~TCalendar() = default;
    // The finished table.
    virtual std::string html() = 0;

    // The day marked as today; the real today unless a caller says otherwise.
    TDateTime today = Today();

  protected:
    bool isActive(TDateTime day) const;

    int FYear;
    std::vector<TDateTime> FActiveDays;
    TXHTMLStream FStream;
};

class TCalendarMonth : public TCalendar {
  public:
    TCalendarMonth(int year, int month, std::vector<TDateTime> activeDays, bool navigation = true);
    // A month outside 1 to 12 raises std::runtime_error.
    std::string html() override;

  private:
    void weekCell(TDateTime monday);

    int FMonth;
    bool FNavigation;
    int FWeek = 0;
};

// The twelve months of the year, three to a row, without their navigation links.
class TCalendarYear : public TCalendar {
  public:
    using TCalendar::TCalendar;
    std::string html() override;
};

}  // namespace playdex
