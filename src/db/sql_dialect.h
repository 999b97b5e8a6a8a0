#pragma once
// The few pieces of SQL that differ between engines, for statements built in code. Everything
// else the program writes is plain SQL that SQLite and PostgreSQL both accept; another engine
// gives its own dialect here and nothing else changes.
#include <cstdint>
#include <string>
#include <string_view>

namespace playdex {

class TSqlDialect {
  public:
    virtual ~TSqlDialect() = default;

    // Appended to a SELECT: at most `rows` rows.
    virtual std::string Limit(std::int64_t rows) const = 0;
    // Characters `start` (from 1) to `start` + `length` - 1 of a text expression.
    virtual std::string Substring(std::string_view expression, int start, int length) const = 0;
    virtual std::string Concat(std::string_view left, std::string_view right) const = 0;
    // The year of an ISO date expression, as an integer.
    virtual std::string YearOf(std::string_view dateExpression) const = 0;
    // An ISO date expression moved by a whole number of days (an integer expression).
    virtual std::string AddDays(std::string_view dateExpression,
                                std::string_view daysExpression) const = 0;
    // Whole days from `earlier` to `later`, both ISO date expressions.
    virtual std::string DaysBetween(std::string_view later, std::string_view earlier) const = 0;
    // The day number of an ISO date expression (days since 30/12/1899), as the program's
    // dates count.
    virtual std::string DayNumber(std::string_view dateExpression) const = 0;
    // Today's local date as an ISO date expression.
    virtual std::string CurrentDate() const = 0;
    // The clause after a LIKE pattern made by EscapeLikePattern.
    virtual std::string LikeEscapeClause() const = 0;
};

class TSqliteDialect : public TSqlDialect {
  public:
    std::string Limit(std::int64_t rows) const override;
    std::string Substring(std::string_view expression, int start, int length) const override;
    std::string Concat(std::string_view left, std::string_view right) const override;
    std::string YearOf(std::string_view dateExpression) const override;
    std::string AddDays(std::string_view dateExpression,
                        std::string_view daysExpression) const override;
    std::string DaysBetween(std::string_view later, std::string_view earlier) const override;
    std::string DayNumber(std::string_view dateExpression) const override;
    std::string CurrentDate() const override;
    std::string LikeEscapeClause() const override;
};

// The dialect of the engine in use.
const TSqlDialect& SqlDialect();

// A LIKE pattern that matches `text` literally: "%", "_" and the escape character "\" are
// escaped; use it with the dialect's LikeEscapeClause.
std::string EscapeLikePattern(std::string_view text);
// The LIKE pattern of the values whose fold() holds `text` anywhere, without regard to case in
// any script: blanks around the text are dropped and its %, _ and \ are taken literally.
std::string ContainsPattern(std::string_view text);

}  // namespace playdex
