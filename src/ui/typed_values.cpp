/*
 * Reads typed dates and whole numbers after trimming them. ParseDateText tries two strict layouts,
 * which only split the text into year, month and day, and then lets TryEncodeDate decide whether
 * that day exists. IsDate runs the same parse and drops the result.
 */
#include "ui/typed_values.h"

#include <charconv>
#include <string>

#include "base/text.h"

namespace playdex {

namespace {

bool AllDigits(std::string_view text) {
    // Without this test an empty part, as in "1//2011", would pass the loop and count as zero.
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// There is no overflow check here; callers pass at most four characters, which AllDigits has
// accepted.
int Number(std::string_view digits) {
    int value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    return value;
}

// "d/m/yyyy": one or two digits for day and month, four for the year.
bool ReadShortDate(std::string_view text, int& year, int& month, int& day) {
    const auto first = text.find('/');
    if (first == std::string_view::npos) return false;
    const auto second = text.find('/', first + 1);
    if (second == std::string_view::npos) return false;
    const std::string_view d = text.substr(0, first);
    const std::string_view m = text.substr(first + 1, second - first - 1);
    // A third slash ends up in this part and fails AllDigits, so "1/2/2011/5" is refused.
    const std::string_view y = text.substr(second + 1);
    if (!AllDigits(d) || !AllDigits(m) || !AllDigits(y)) return false;
    if (d.size() > 2 || m.size() > 2 || y.size() != 4) return false;
    day = Number(d);
    month = Number(m);
    year = Number(y);
    return true;
}

// "yyyy-mm-dd" exactly.
bool ReadIsoDate(std::string_view text, int& year, int& month, int& day) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    const std::string_view y = text.substr(0, 4), m = text.substr(5, 2), d = text.substr(8, 2);
    if (!AllDigits(y) || !AllDigits(m) || !AllDigits(d)) return false;
    year = Number(y);
    month = Number(m);
    day = Number(d);
    return true;
}

}  // namespace

bool ParseDateText(std::string_view text, TDateTime& result) {
    const std::string trimmed = Trim(text);
    int year = 0, month = 0, day = 0;
    if (!ReadShortDate(trimmed, year, month, day) && !ReadIsoDate(trimmed, year, month, day))
        return false;
    TDateTime date;
    if (!TryEncodeDate(year, month, day, date)) return false;
    result = date;
    return true;
}

bool IsDate(std::string_view text) {
    TDateTime ignored;
    return ParseDateText(text, ignored);
}

int ParseInteger(std::string_view text) {
    std::string trimmed = Trim(text);
    std::string_view digits = trimmed;
    // One sign at most: "+12" and "-12", never "+-12".
    if (!digits.empty() && digits.front() == '+') {
        // from_chars accepts a minus but not a plus, so the plus is removed by hand. With it gone
        // "+-12" would read as -12, hence the next test.
        digits.remove_prefix(1);
        if (!digits.empty() && digits.front() == '-') return 0;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // "12a" stops at the "a" with value 12 and no error, so the end position must be checked as
    // well.
    if (error != std::errc() || end != digits.data() + digits.size()) return 0;
    return value;
}

}  // namespace playdex
