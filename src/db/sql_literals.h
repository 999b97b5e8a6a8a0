#pragma once
// Values written as SQL literals, for SQL text built in code. A value that comes from outside
// the program goes into SQL as a bound parameter instead (TSqlValue).
#include <cstdint>
#include <string>
#include <string_view>

#include "base/date_time.h"

namespace playdex {

// 'YYYY-MM-DD', as dates are stored; any time of day is dropped; the zero date is '1899-12-30'.
std::string SQLDate(TDateTime date);
std::string SQLInteger(std::int64_t n);
// The text in single quotes, each single quote inside doubled.
std::string SQLString(std::string_view text);
// As SQLString, whatever the length: long notes are kept whole.
std::string SQLMemo(std::string_view text);
// 1 or 0, as booleans are stored.
std::string SQLBoolean(bool flag);
// Whole ten-thousandths, as money is stored.
std::string SQLCurrency(std::int64_t tenThousandths);

}  // namespace playdex
