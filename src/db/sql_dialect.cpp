/*
 * Writes SQLite's spelling of the SQL fragments and makes LIKE patterns. The dialect methods only
 * join text: their arguments are SQL expressions, placed in the result as they come, so a plain
 * value has to be quoted or bound beforehand. A pattern from ContainsPattern goes through
 * EscapeLikePattern, and the statement needs LikeEscapeClause behind it, since SQLite has no
 * escape character by default.
 */
#include "db/sql_dialect.h"

#include "base/text.h"

namespace playdex {

namespace {

std::string Text(std::string_view text) {
    return std::string(text);
}

}  // namespace

std::string TSqliteDialect::Limit(std::int64_t rows) const {
    return "LIMIT " + std::to_string(rows);
}

std::string TSqliteDialect::Substring(std::string_view expression, int start, int length) const {
    return "substr(" + Text(expression) + ", " + std::to_string(start) + ", " +
           std::to_string(length) + ")";
}

std::string TSqliteDialect::Concat(std::string_view left, std::string_view right) const {
    return "(" + Text(left) + " || " + Text(right) + ")";
}

std::string TSqliteDialect::YearOf(std::string_view dateExpression) const {
    return "CAST(strftime('%Y', " + Text(dateExpression) + ") AS INTEGER)";
}

// The brackets keep the day expression whole, because || binds tighter than +: "n + 1" gives (n +
// 1) || ' days'.
std::string TSqliteDialect::AddDays(std::string_view dateExpression,
                                    std::string_view daysExpression) const {
    return "date(" + Text(dateExpression) + ", (" + Text(daysExpression) + ") || ' days')";
}

std::string TSqliteDialect::DaysBetween(std::string_view later, std::string_view earlier) const {
    return "CAST(julianday(" + Text(later) + ") - julianday(" + Text(earlier) + ") AS INTEGER)";
}

// 1900-01-01 is Julian day 2415020.5, which gives 2.
std::string TSqliteDialect::DayNumber(std::string_view dateExpression) const {
    // 2415018.5 is the Julian day of 30/12/1899 at midnight.
    return "CAST(julianday(" + Text(dateExpression) + ") - 2415018.5 AS INTEGER)";
}

std::string TSqliteDialect::CurrentDate() const {
    return "date('now', 'localtime')";
}

std::string TSqliteDialect::LikeEscapeClause() const {
    return "ESCAPE '\\'";
}

const TSqlDialect& SqlDialect() {
    static const TSqliteDialect dialect;
    return dialect;
}

std::string EscapeLikePattern(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        if (c == '%' || c == '_' || c == '\\') result += '\\';
        result += c;
    }
    return result;
}

std::string ContainsPattern(std::string_view text) {
    // The outer % are added after the escaping, so they stay wildcards: "50%" gives %50\%%.
    return "%" + EscapeLikePattern(FoldCase(Trim(text))) + "%";
}

}  // namespace playdex
