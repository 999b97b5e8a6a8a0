#pragma once
// One value travelling between the program and the database: a bound parameter or a cell of a
// result set. The storage forms are those of the database: booleans 0/1, money as whole
// ten-thousandths, dates as ISO text, the zero date as "1899-12-30" (never NULL).
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "base/date_time.h"

namespace playdex {

class TSqlValue {
  public:
    enum class TKind { Null, Integer, Float, Text };

    TSqlValue() = default;
    // Text, so that a list of values may be written as {"abc", "0123"}.
    TSqlValue(std::string text) : FValue(std::move(text)) {}
    TSqlValue(std::string_view text) : FValue(std::string(text)) {}
    TSqlValue(const char* text) : FValue(std::string(text)) {}
    // Any integer type but bool, which must say what it is (see Boolean).
    template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, char>)
        TSqlValue(I number)
        : FValue(static_cast<std::int64_t>(number)) {}

    static TSqlValue Null() { return {}; }
    static TSqlValue Float(double number);
    static TSqlValue Boolean(bool flag);
    // Whole ten-thousandths of the currency unit.
    static TSqlValue Currency(std::int64_t tenThousandths);
    // "YYYY-MM-DD"; any time of day is dropped.
    static TSqlValue Date(TDateTime date);
    // "YYYY-MM-DD HH:MM:SS".
    static TSqlValue DateTime(TDateTime dateTime);

    TKind Kind() const { return static_cast<TKind>(FValue.index()); }
    bool IsNull() const { return Kind() == TKind::Null; }

    // Conversions for reading: NULL reads as "", 0, false or the zero date. A text that does
    // not hold the asked-for kind raises EConvertError, except for dates (see AsDateTime).
    std::string AsString() const;
    std::int64_t AsInteger() const;
    double AsFloat() const;
    bool AsBoolean() const;
    std::int64_t AsCurrency() const;
    // ISO text; a number is taken as a day number; the empty text is the zero date. A stored
    // value that is no date (a day that does not exist, other text, a day number beyond the
    // years 1 to 9999) reads as the zero date, so that one bad cell never stops a list or a
    // record from being shown; each such value is logged once, as a warning naming the column
    // when one is given.
    TDateTime AsDateTime(std::string_view column = {}) const;

    // Exact comparison of kind and value.
    friend bool operator==(const TSqlValue& a, const TSqlValue& b) = default;

  private:
    std::variant<std::monostate, std::int64_t, double, std::string> FValue;
};

}  // namespace playdex
