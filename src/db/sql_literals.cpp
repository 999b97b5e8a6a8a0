/*
 * Turns values into the text of SQL literals: dates and strings in single quotes, numbers and
 * booleans as bare digits.
 */
#include "db/sql_literals.h"

namespace playdex {

std::string SQLDate(TDateTime date) {
    return "'" + IsoDate(date) + "'";
}

std::string SQLInteger(std::int64_t n) {
    return std::to_string(n);
}

// O'Neil becomes 'O''Neil' and an empty text ''. The reserve covers the outer quotes; doubled ones
// may still make the string grow.
std::string SQLString(std::string_view text) {
    std::string result;
    result.reserve(text.size() + 2);
    result += '\'';
    for (char c : text) {
        if (c == '\'') result += '\'';
        result += c;
    }
    result += '\'';
    return result;
}

std::string SQLMemo(std::string_view text) {
    return SQLString(text);
}

std::string SQLBoolean(bool flag) {
    return flag ? "1" : "0";
}

std::string SQLCurrency(std::int64_t tenThousandths) {
    return std::to_string(tenThousandths);
}

}  // namespace playdex
