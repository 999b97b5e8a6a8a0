#pragma once
// The days on which something happened in the library: a loan went out or came back, a toy was
// bought or written off, a member joined or left. The calendars link these days to their
// summary pages.
#include <vector>

#include "base/date_time.h"

namespace playdex {

// Every such day from `first` to `last` (both included), ascending, each once.
std::vector<TDateTime> ActiveDaysBetween(TDateTime first, TDateTime last);
// The whole month, or the whole year (1 January to 31 December).
std::vector<TDateTime> ActiveDaysOfMonth(int year, int month);
std::vector<TDateTime> ActiveDaysOfYear(int year);

}  // namespace playdex
