#pragma once
// Reading what a person typed into a form: dates, whole numbers. Money is read with ParseMoney
// of domain/money.h. Every screen reads typed dates through ParseDateText, so a date means the
// same on every page.
#include <string_view>

#include "base/date_time.h"

namespace playdex {

// A day typed as d/m/yyyy or dd/mm/yyyy (the program's short date form), or as yyyy-mm-dd (the
// form a browser's date input sends). Blanks around the text are ignored. The year has four
// digits and the day must exist: 31/02/2011 is not a date. False leaves `result` alone.
bool ParseDateText(std::string_view text, TDateTime& result);
// Whether ParseDateText reads the text.
bool IsDate(std::string_view text);

// The whole number, or 0 when the text is not one ("12a", "", "1.5", a number too large for an
// int). Blanks around it and a leading sign are allowed.
int ParseInteger(std::string_view text);

}  // namespace playdex
