#pragma once
// Whole days between dates and the wording of a loan's due date.
#include <string>

#include "base/date_time.h"

namespace playdex {

// The whole part of `to` - `from` in days, truncated toward zero: negative when `to` comes first.
int WholeDaysBetween(TDateTime from, TDateTime to);

// How a due date reads, given the days overdue: "today", "in 3 days time", "1 day ago",
// "5 days ago".
std::string DueText(int daysOverdue);

}  // namespace playdex
