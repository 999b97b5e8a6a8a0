/*
 * Turns a cell's stored form into the kind a caller asks for, and builds values in those stored
 * forms. The makers reduce booleans and money to integers and dates to text, so Kind() tells the
 * storage form and not the meaning. Each reader first switches on Kind(): NULL gets a fixed
 * answer, numbers are converted directly, and text goes through the strict parsers at the top.
 * Text that fails to parse ends in EConvertError, while an unusable date goes to NoDate, which
 * gives the zero date. NoDate's record of reported texts is the one piece of shared state, kept
 * under a mutex.
 */
#include "db/sql_value.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <mutex>
#include <set>

#include "base/logging.h"
#include "base/text.h"

namespace playdex {

namespace {

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// Succeeds only when the number fills the whole trimmed text: " 42 " gives 42, but "42 kg", "4.2"
// and the empty text fail. A number too large for 64 bits fails as well. The leading plus is
// removed by hand because from_chars accepts a minus but not a plus.
bool ParseWhole(std::string_view text, std::int64_t& result) {
    text = Trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Works like ParseWhole for floating point. from_chars ignores the locale, so the decimal sign is
// a point, and "1e3" is accepted as 1000.
bool ParseFloat(std::string_view text, double& result) {
    text = Trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

std::int64_t RoundToInteger(double number) {
    // The largest int64 has no exact double; the cast rounds it up to 2^63, which is why the test
    // is >= and not >. Without this check llround would get numbers it cannot represent. Halves
    // round away from zero: 2.5 gives 3 and -2.5 gives -3.
    if (!std::isfinite(number) ||
        std::fabs(number) >= static_cast<double>(std::numeric_limits<std::int64_t>::max()))
        throw EConvertError(std::to_string(number) + " is not a valid integer value");
    return std::llround(number);
}

[[noreturn]] void NotA(const std::string& text, const char* what) {
    throw EConvertError("'" + text + "' is not a valid " + what + " value");
}

bool SameWord(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// Day numbers from 1 January of the year 1 up to the end of 31 December 9999.
constexpr double FirstDay = -693594;
// Exclusive limit: 2958465.75 is still a time on the last day, while 2958466 is refused.
constexpr double DayAfterLast = 2958466;

// A value written by another tool, or by hand, that is no date: warned about the first time it
// is read, not on every row and every repaint that shows it again.
TDateTime NoDate(const std::string& text, std::string_view column) {
    static std::mutex mutex;
    static std::set<std::string> reported;
    bool first = false;
    {
        // The lock covers just the set, so it is released before the logger is called. The set is
        // keyed by the text alone: the same bad text in a second column is not reported again.
        std::lock_guard lock(mutex);
        first = reported.insert(text).second;
    }
    if (first)
        Logger().warn("'" + std::string(Utf8Left(text, 100)) + "'" +
                      (column.empty() ? std::string() : " in column " + std::string(column)) +
                      " is not a valid date value; it is read as no date");
    return TDateTime();
}

}  // namespace

TSqlValue TSqlValue::Float(double number) {
    TSqlValue value;
    // Assigned to the variant directly because no public constructor takes a double.
    value.FValue = number;
    return value;
}

TSqlValue TSqlValue::Boolean(bool flag) {
    // The flag becomes an int first, since the integer constructor excludes bool.
    return TSqlValue(flag ? 1 : 0);
}

TSqlValue TSqlValue::Currency(std::int64_t tenThousandths) {
    return TSqlValue(tenThousandths);
}

TSqlValue TSqlValue::Date(TDateTime date) {
    return TSqlValue(IsoDate(date));
}

TSqlValue TSqlValue::DateTime(TDateTime dateTime) {
    return TSqlValue(IsoDateTime(dateTime));
}

std::string TSqlValue::AsString() const {
    switch (Kind()) {
        case TKind::Null:
            return {};
        case TKind::Integer:
            return std::to_string(std::get<std::int64_t>(FValue));
        case TKind::Float: {
            // The shortest text that reads back as the same number.
            char buffer[64];
            auto [end, error] =
                std::to_chars(buffer, buffer + sizeof buffer, std::get<double>(FValue));
            // If the conversion failed, both ends are the buffer's start and the result is an
            // empty string.
            return std::string(buffer, error == std::errc() ? end : buffer);
        }
        case TKind::Text:
            break;
    }
    return std::get<std::string>(FValue);
}

std::int64_t TSqlValue::AsInteger() const {
    switch (Kind()) {
        case TKind::Null:
            return 0;
        case TKind::Integer:
            return std::get<std::int64_t>(FValue);
        case TKind::Float:
            return RoundToInteger(std::get<double>(FValue));
        case TKind::Text:
            break;
    }
    const auto& text = std::get<std::string>(FValue);
    std::int64_t whole = 0;
    // Whole numbers are tried first so that large ones stay exact: "9007199254740993" would lose
    // its last digit as a double. Other numeric text is rounded, so "2.5" reads as 3. Empty text
    // matches neither parser and raises, unlike NULL, which reads as 0.
    if (ParseWhole(text, whole)) return whole;
    double number = 0;
    if (ParseFloat(text, number)) return RoundToInteger(number);
    NotA(text, "integer");
}

double TSqlValue::AsFloat() const {
    switch (Kind()) {
        case TKind::Null:
            return 0;
        case TKind::Integer:
            return static_cast<double>(std::get<std::int64_t>(FValue));
        case TKind::Float:
            return std::get<double>(FValue);
        case TKind::Text:
            break;
    }
    const auto& text = std::get<std::string>(FValue);
    double number = 0;
    if (ParseFloat(text, number)) return number;
    NotA(text, "floating point");
}

bool TSqlValue::AsBoolean() const {
    switch (Kind()) {
        case TKind::Null:
            return false;
        case TKind::Integer:
            return std::get<std::int64_t>(FValue) != 0;
        case TKind::Float:
            return std::get<double>(FValue) != 0;
        case TKind::Text:
            break;
    }
    const auto& text = std::get<std::string>(FValue);
    std::string_view word = Trimmed(text);
    for (const char* yes : {"1", "true", "t", "yes", "y"})
        if (SameWord(word, yes)) return true;
    // Blank text counts as false because the word is trimmed before it is compared. Text outside
    // both lists raises, so the text "2" is refused although the integer 2 reads as true.
    for (const char* no : {"", "0", "false", "f", "no", "n"})
        if (SameWord(word, no)) return false;
    NotA(text, "boolean");
}

std::int64_t TSqlValue::AsCurrency() const {
    // The number is already in ten-thousandths, so nothing is scaled: 12500 stands for 1.25. Text
    // with a fraction is refused here, where AsInteger would round it.
    if (Kind() != TKind::Text) return AsInteger();
    const auto& text = std::get<std::string>(FValue);
    std::int64_t whole = 0;
    if (ParseWhole(text, whole)) return whole;
    NotA(text, "currency");
}

TDateTime TSqlValue::AsDateTime(std::string_view column) const {
    switch (Kind()) {
        case TKind::Null:
            return TDateTime();
        case TKind::Integer:
        case TKind::Float: {
            const double day = AsFloat();
            // A fraction is kept as the time of day. Infinity, NaN and days outside the limits go
            // to NoDate instead of reaching TDateTime.
            if (std::isfinite(day) && day > FirstDay && day < DayAfterLast) return TDateTime(day);
            return NoDate(AsString(), column);
        }
        case TKind::Text:
            break;
    }
    const auto& text = std::get<std::string>(FValue);
    if (Trimmed(text).empty()) return TDateTime();
    TDateTime result;
    if (ParseIso(Trimmed(text), result)) return result;
    return NoDate(text, column);
}

}  // namespace playdex
