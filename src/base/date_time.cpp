#include "base/date_time.h"

#include <time.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace playdex {

namespace {

// The whole-number twin of MSecsPerDay, so that a rounded stamp is split without floating point.
constexpr std::int64_t MSecs = 86400000;
// Days from 1970-01-01 to 1899-12-30.
constexpr std::int64_t UnixDay0 = -25569;

// Indexed by DayOfWeek() - 1, so Sunday has to come first.
const char* const ShortDayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const LongDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                    "Thursday", "Friday", "Saturday"};
const char* const ShortMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const LongMonthNames[] = {"January",   "February", "March",    "April",
                                      "May",       "June",     "July",     "August",
                                      "September", "October",  "November", "December"};

// Days since 1970-01-01 of a date in the proleptic Gregorian calendar (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February count as the end of the year before, which puts the leap day last. For
    // 2000-03-01 the era is 5 and yoe, doy and doe are all 0, giving 5 * 146097 - 719468 = 11017.
    y -= m <= 2;
    // Division truncates toward zero; the shift by 399 makes it round down for negative years, so
    // that yoe stays within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // With March as month 0, (153 * m + 2) / 5 is the number of days before the month: 0 for
    // March, 31 for April, 61 for May.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The inverse of DaysFromCivil: it finds the 400-year era, the year in it, then the day and month
// counted from March. 11017 becomes 730485, which is era 5 with doe 0, and so 2000-03-01.
void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Leap days are taken out before dividing by 365. Day 1460, the last of the first four years,
    // gives 1459 / 365 = 3; without the correction it would already fall in year 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February were counted with the year before, so they get one year more here.
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}

// The value as whole days (toward zero) and milliseconds of the day, rounded to the millisecond.
struct TStamp {
    std::int64_t day;
    std::int64_t msec;
};

// Rounding comes before the split, so a value a hair below midnight becomes the next day at 0 ms,
// never a time of 24:00. The day keeps its sign while the time is made positive: -1.25 is
// -108000000 ms, giving day -1 and 21600000 ms, which is 06:00.
TStamp ToStamp(TDateTime value) {
    const auto ms = static_cast<std::int64_t>(std::llround(value.value * MSecsPerDay));
    return {ms / MSecs, std::llabs(ms) % MSecs};
}

std::string Number(int value, int digits) {
    // Written by hand: every date of every list row comes through here.
    if (value < 0) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%0*d", digits, value);
        return buffer;
    }
    std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) < digits)
        text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
    return text;
}

// Does no bounds check: the caller makes sure that from + count lies within the text. On false,
// value holds whatever was read so far.
bool Digits(std::string_view text, std::size_t from, std::size_t count, int& value) {
    value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

bool IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// The month is used as an index and must be 1 to 12.
int MonthLength(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime& result) {
    // The month is checked before MonthLength uses it as an index. On false, result is left as it
    // was.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > MonthLength(year, month))
        return false;
    // Moves the count from 1970 to day 0 in 1899: 1970-01-01 is 0 there and becomes 25569.
    result = TDateTime(static_cast<double>(DaysFromCivil(year, month, day) - UnixDay0));
    return true;
}

TDateTime EncodeDate(int year, int month, int day) {
    TDateTime result;
    if (!TryEncodeDate(year, month, day, result))
        throw EConvertError("Invalid argument to date encode");
    return result;
}

bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime& result) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        msec < 0 || msec > 999)
        return false;
    // 06:00 is 21600 seconds, so 21600000 / 86400000 = 0.25.
    result = TDateTime((((hour * 60 + minute) * 60 + second) * 1000.0 + msec) / MSecsPerDay);
    return true;
}

TDateTime EncodeTime(int hour, int minute, int second, int msec) {
    TDateTime result;
    if (!TryEncodeTime(hour, minute, second, msec, result))
        throw EConvertError("Invalid argument to time encode");
    return result;
}

// Uses just the whole part of `date` and the fraction of `time`, so either may be a full
// date-time. Day -1 with 06:00 gives -1.25, which ToStamp reads back as 06:00.
TDateTime ComposeDateTime(TDateTime date, TDateTime time) {
    const double day = std::trunc(date.value);
    const double fraction = std::fabs(time.value - std::trunc(time.value));
    return TDateTime(day < 0 ? day - fraction : day + fraction);
}

void DecodeDate(TDateTime value, int& year, int& month, int& day) {
    CivilFromDays(ToStamp(value).day + UnixDay0, year, month, day);
}

int YearOf(TDateTime value) {
    int year = 0, month = 0, day = 0;
    DecodeDate(value, year, month, day);
    return year;
}

int MonthOf(TDateTime value) {
    int year = 0, month = 0, day = 0;
    DecodeDate(value, year, month, day);
    return month;
}

void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& msec) {
    const std::int64_t ms = ToStamp(value).msec;
    hour = static_cast<int>(ms / 3600000);
    minute = static_cast<int>(ms / 60000 % 60);
    second = static_cast<int>(ms / 1000 % 60);
    msec = static_cast<int>(ms % 1000);
}

TDateTime Now() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    ::localtime_r(&now.tv_sec, &local);
    // tm_year counts from 1900 and tm_mon from 0. A leap second may be reported as 60, which
    // EncodeTime would refuse with an exception, so it is held at 59.
    return ComposeDateTime(
        EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday),
        EncodeTime(local.tm_hour, local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec,
                   static_cast<int>(now.tv_nsec / 1000000)));
}

TDateTime Today() {
    return DateOf(Now());
}

// Takes the day from the rounded stamp rather than cutting the double, so it names the same day as
// DecodeDate.
TDateTime DateOf(TDateTime value) {
    return TDateTime(static_cast<double>(ToStamp(value).day));
}

TDateTime IncDay(TDateTime value, int days) {
    return TDateTime(value.value + days);
}

int DayOfWeek(TDateTime value) {
    // Day 0 was a Saturday.
    const std::int64_t day = ToStamp(value).day;
    // Day 0 gives 6 + 1 = 7, Saturday. The second + 7 lifts the negative remainder of earlier
    // days: -8 gives -2, then 5, then 6, a Friday.
    return static_cast<int>(((day + 6) % 7 + 7) % 7) + 1;
}

// Each pass of the loop consumes one quoted text, one token run or one plain character. lastToken
// survives quotes and punctuation, so in "hh:mm" the colon does not keep "mm" from meaning
// minutes.
std::string FormatDateTime(std::string_view pattern, TDateTime value) {
    int year, month, day, hour, minute, second, msec;
    DecodeDate(value, year, month, day);
    DecodeTime(value, hour, minute, second, msec);
    const int weekDay = DayOfWeek(value) - 1;

    std::string out;
    char lastToken = 0;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '"' || c == '\'') {
            const std::size_t close = pattern.find(c, i + 1);
            // A quote that is never closed takes the rest of the pattern as text.
            const std::size_t end = close == std::string_view::npos ? pattern.size() : close;
            out.append(pattern.substr(i + 1, end - i - 1));
            i = end == pattern.size() ? end : end + 1;
            continue;
        }
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        char token = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
        // The minutes token is then remembered as N, so a further "m" run, as in "h:mm m", is a
        // month again.
        if (token == 'M' && lastToken == 'H') token = 'N';
        // Any letter counts as the last token, so "h" only turns an "m" right after it.
        if (letter) lastToken = token;
        if (token != 'D' && token != 'M' && token != 'Y' && token != 'H' && token != 'N' &&
            token != 'S') {
            out += c;
            ++i;
            continue;
        }
        // A run of the same letter, in either case, is one token.
        std::size_t count = 1;
        // Flipping bit 0x20 changes the case of an ASCII letter, and just the six token letters
        // get this far.
        while (i + count < pattern.size() &&
               (pattern[i + count] == c || pattern[i + count] == (c ^ 0x20)))
            ++count;
        i += count;
        const int digits = count > 2 ? 2 : static_cast<int>(count);
        switch (token) {
            case 'D':
                // Six or more letters call this function again with a pattern whose longest run of
                // "d" is two, so the recursion ends after one level.
                if (count <= 2)
                    out += Number(day, static_cast<int>(count));
                else if (count == 3)
                    out += ShortDayNames[weekDay];
                else if (count == 4)
                    out += LongDayNames[weekDay];
                else if (count == 5)
                    out += ShortDate(value);
                else
                    out += FormatDateTime("dd mmmm yyyy", value);
                break;
            case 'M':
                if (count <= 2)
                    out += Number(month, static_cast<int>(count));
                else if (count == 3)
                    out += ShortMonthNames[month - 1];
                else
                    out += LongMonthNames[month - 1];
                break;
            case 'Y':
                // One or two letters give the last two digits, so 2005 is "05"; three or more give
                // "2005".
                out += count <= 2 ? Number(year % 100, 2) : Number(year, 4);
                break;
            case 'H':
                out += Number(hour, digits);
                break;
            case 'N':
                out += Number(minute, digits);
                break;
            case 'S':
                out += Number(second, digits);
                break;
        }
    }
    return out;
}

std::string ShortDate(TDateTime value) {
    int year, month, day;
    DecodeDate(value, year, month, day);
    return Number(day, 2) + "/" + Number(month, 2) + "/" + Number(year, 4);
}

// The zero date is exactly 0: a time on day 0 is not empty and prints as 30/12/1899.
std::string ShortDateOrEmpty(TDateTime value) {
    return value.IsZero() ? std::string() : ShortDate(value);
}

std::string IsoDate(TDateTime value) {
    int year, month, day;
    DecodeDate(value, year, month, day);
    return Number(year, 4) + "-" + Number(month, 2) + "-" + Number(day, 2);
}

// Milliseconds are dropped, not rounded, so 23:59:59.999 ends in 23:59:59.
std::string IsoDateTime(TDateTime value) {
    int hour, minute, second, msec;
    DecodeTime(value, hour, minute, second, msec);
    return IsoDate(value) + " " + Number(hour, 2) + ":" + Number(minute, 2) + ":" +
           Number(second, 2);
}

bool ParseIso(std::string_view text, TDateTime& result) {
    // These exact lengths keep the fixed positions read below within the text. result is set only
    // once everything has been accepted.
    if (text.size() != 10 && text.size() != 19) return false;
    int year, month, day;
    if (!Digits(text, 0, 4, year) || text[4] != '-' || !Digits(text, 5, 2, month) ||
        text[7] != '-' || !Digits(text, 8, 2, day))
        return false;
    TDateTime date, time;
    if (!TryEncodeDate(year, month, day, date)) return false;
    if (text.size() == 10) {
        result = date;
        return true;
    }
    int hour, minute, second;
    if ((text[10] != ' ' && text[10] != 'T') || !Digits(text, 11, 2, hour) || text[13] != ':' ||
        !Digits(text, 14, 2, minute) || text[16] != ':' || !Digits(text, 17, 2, second) ||
        !TryEncodeTime(hour, minute, second, 0, time))
        return false;
    result = ComposeDateTime(date, time);
    return true;
}

}  // namespace playdex
