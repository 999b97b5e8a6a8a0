#pragma once
// The wall clock as text, for stamps in pages, logs and file names.
#include <ctime>
#include <string>

namespace playdex {

// The moment in local time by a strftime format, e.g. "%Y-%m-%d %H:%M:%S".
std::string LocalTimeText(std::time_t moment, const char* format);
// The current local time as dd/mm/yyyy hh:nn:ss.
std::string NowText();

}  // namespace playdex
