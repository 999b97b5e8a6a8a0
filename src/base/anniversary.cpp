/*
 * Carries a date's month and day over into another year.
 */
#include "base/anniversary.h"

namespace playdex {

TDateTime AnniversaryIn(TDateTime date, int year) {
    int fromYear = 0, month = 0, day = 0;
    DecodeDate(date, fromYear, month, day);
    // 29 February 2020 gives 1 March for 2023.
    if (month == 2 && day == 29 && !IsLeapYear(year)) {
        month = 3;
        day = 1;
    }
    return EncodeDate(year, month, day);
}

}  // namespace playdex
