#pragma once
// The statistics lists: the most and least active members and the most and least popular toys
// still in stock. Each count links to the member's or the toy's history.
#include <cstdint>
#include <string>

#include "base/date_time.h"
#include "ui/list_generator.h"

namespace playdex {

// The base of the four lists: five columns and at most 100 rows.
class TListStats : public TListGenerator {
  public:
    static constexpr int StatsRows = 100;

    TListStats();

    // The day rates are reckoned to; today when zero.
    TDateTime AsOf;

  protected:
    TDateTime Day() const { return AsOf.IsZero() ? Today() : AsOf; }
};

// Members by loans since joining, most first, with their loans per month.
class TListPopularMember : public TListStats {
  public:
    TListPopularMember();

    void ColumnDef(int index, TColumnDef& def) override;
    void AddHTMLRow(const TStatement& row, THTMLTable& table) override;
};

// Members by all the loans under their number, fewest first.
class TListUnpopularMembers : public TListPopularMember {
  public:
    TListUnpopularMembers();
};

// Toys in stock by loans since they were acquired, most first.
class TListPopularToys : public TListStats {
  public:
    static constexpr int PopularToyRows = 500;

    TListPopularToys();

    void ColumnDef(int index, TColumnDef& def) override;
    void AddHTMLRow(const TStatement& row, THTMLTable& table) override;
};

// Toys in stock by all the loans under their number, fewest first.
class TListLeastPopularToys : public TListPopularToys {
  public:
    TListLeastPopularToys();
};

// Loans per month of a member who joined `joined`, as of `today`, with one decimal: a month is
// 30 days, and a member who joined today (or later) has "0.0".
std::string MonthlyRateText(std::int64_t loans, TDateTime joined, TDateTime today);

}  // namespace playdex
