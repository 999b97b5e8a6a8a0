#pragma once
// The program's date-time: a day number as the desktop program kept it. Whole days count from
// 30/12/1899 (day 0) and the fraction is the time of day, in local time. Day 0 at midnight is the
// zero date, which means "no date". Texts are fixed English and never depend on the host's locale.
//
// Days before 30/12/1899 are negative and the fraction still gives the time of day: -1.25 is
// 29/12/1899 06:00, as the desktop program had it. Ordering compares the numbers, so it matches
// the calendar for day 0 onwards and for dates without a time before it.
#include <compare>
#include <string>
#include <string_view>

#include "base/exceptions.h"

namespace playdex {

// A text or numbers that do not make a date or time.
class EConvertError : public ENestedException {
  public:
    using ENestedException::ENestedException;
    std::string ClassName() const override { return "EConvertError"; }
};

struct TDateTime {
    double value = 0;

    constexpr TDateTime() = default;
    constexpr explicit TDateTime(double days) : value(days) {}

    bool IsZero() const { return value == 0; }
    friend bool operator==(TDateTime a, TDateTime b) = default;
    friend std::partial_ordering operator<=>(TDateTime a, TDateTime b) = default;
};

constexpr double MSecsPerDay = 86400000.0;

// Midnight of the day; throws EConvertError for a day that does not exist (years 1 to 9999).
TDateTime EncodeDate(int year, int month, int day);
bool TryEncodeDate(int year, int month, int day, TDateTime& result);
bool IsLeapYear(int year);
// The days of a month (1 to 12) of the year.
int MonthLength(int year, int month);
// The fraction of a day; throws EConvertError outside 0:00:00.000 to 23:59:59.999.
TDateTime EncodeTime(int hour, int minute, int second, int msec = 0);
bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime& result);
// A date plus a time of day; before day 0 the time is subtracted so that it still reads as the
// time of that day.
TDateTime ComposeDateTime(TDateTime date, TDateTime time);

// Both round the value to the nearest millisecond first, so the two always agree.
void DecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& msec);
// The year, and the month (1 to 12), of the value.
int YearOf(TDateTime value);
int MonthOf(TDateTime value);

TDateTime Now();
TDateTime Today();
// The day without its time.
TDateTime DateOf(TDateTime value);
TDateTime IncDay(TDateTime value, int days = 1);
// 1 = Sunday ... 7 = Saturday.
int DayOfWeek(TDateTime value);

// The desktop program's pattern letters, case-insensitive: d dd (day), ddd dddd (English day
// names), ddddd (dd/mm/yyyy), dddddd (dd mmmm yyyy), m mm (month), mmm mmmm (English month
// names), yy yyyy (year), h hh, n nn, s ss (time); an "m" right after "h" or "hh" means minutes.
// Text in double or single quotes is copied without its quotes; every other character as it is.
std::string FormatDateTime(std::string_view pattern, TDateTime value);
// "dd/mm/yyyy".
std::string ShortDate(TDateTime value);
// The same, or "" for the zero date (a date not given).
std::string ShortDateOrEmpty(TDateTime value);

// Storage forms: "YYYY-MM-DD" and "YYYY-MM-DD HH:MM:SS".
std::string IsoDate(TDateTime value);
std::string IsoDateTime(TDateTime value);
// Reads either storage form ("T" between date and time is taken too); false for anything else.
bool ParseIso(std::string_view text, TDateTime& result);

}  // namespace playdex
