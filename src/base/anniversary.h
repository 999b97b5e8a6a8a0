#pragma once
// Yearly repeats of a date: birthdays and anniversaries of joining.
#include "base/date_time.h"

namespace playdex {

// The day with the date's month and day in the year. A 29 February falls on 1 March in a year
// that has no 29 February, so that a child born on that day is a year older on 1 March.
TDateTime AnniversaryIn(TDateTime date, int year);

}  // namespace playdex
