#pragma once
// The diary of the calendar screens: short HTML texts collected day by day over a period, and
// the year view that lays the period's months side by side, one row per day of the month.
#include <map>
#include <string>

#include "base/date_time.h"

namespace playdex {

// The month names the calendar screens offer and head their columns with, January first.
extern const char* const CalendarMonthNames[12];

// The texts of each day from the start to the end (both included).
class TDiary {
  public:
    TDiary(TDateTime start, TDateTime end);
    virtual ~TDiary() = default;

    // Adds the text to the day's entry after a blank; a day outside the period is ignored.
    void AddEvent(const std::string& text, TDateTime date);
    // "<small>" + the day's entry + "</small>", or "&nbsp;" for a day with none.
    std::string GetEvent(TDateTime date) const;

    TDateTime Start() const { return FStart; }
    TDateTime End() const { return FEnd; }

  private:
    TDateTime FStart, FEnd;
    // By day number.
    std::map<long long, std::string> FEntries;
};

// The diary of a whole number of months: the start is the first day of its month and the end
// the last day of the month `months` - 1 later.
class TYearToView : public TDiary {
  public:
    TYearToView(TDateTime start, TDateTime end, int months);

    int Months() const { return FMonths; }
    // A table with a column pair (weekday, events) per month and a row per day number 1 to 31;
    // a day that a month lacks is one grey cell across the pair.
    std::string HTML() const;

  private:
    int FMonths;
};

// A link (when given) around an image of the program (16 x 16, when given) and the text.
std::string EventHTML(const std::string& text, const std::string& link, const std::string& image);

}  // namespace playdex
