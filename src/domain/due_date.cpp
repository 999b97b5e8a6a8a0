/*
 * Counts whole days between two dates and words a due date from the days overdue.
 */
#include "domain/due_date.h"

#include <cmath>

namespace playdex {

int WholeDaysBetween(TDateTime from, TDateTime to) {
    // Part days are dropped: 2.75 gives 2 and -0.5 gives 0.
    return static_cast<int>(std::trunc(to.value - from.value));
}

std::string DueText(int daysOverdue) {
    if (daysOverdue == 0) return "today";
    if (daysOverdue < 0) return "in " + std::to_string(-daysOverdue) + " days time";
    if (daysOverdue == 1) return "1 day ago";
    return std::to_string(daysOverdue) + " days ago";
}

}  // namespace playdex
