#pragma once
// The tables by period and branch: visits, toys borrowed and fines collected between two days,
// one row per day, week (from Monday) or year, one column per branch, with row and column
// totals. Rows of a branch since deleted count in the row totals only. Fines are never added
// across currencies: each figure of the fines table is given per currency, the code named.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "screens/count_by_name.h"
#include "ui/collation.h"

namespace playdex {

class TVisitByBranch : public TCollation {
  public:
    // The collation kinds.
    static constexpr int DayKind = 0;
    static constexpr int WeekKind = 1;
    static constexpr int YearKind = 2;

    TVisitByBranch();

    // The days from `start` to `end`, both included, collated by `kind`.
    void SetPeriod(TDateTime start, TDateTime end, int kind);
    int Kind() const { return FKind; }
    TDateTime Start() const { return FStart; }
    TDateTime End() const { return FEnd; }

    // Titles the page, reads the branch list, clears the counters and binds the days.
    void Prepare() override;
    // The page and the table's header: "Date", a column per branch, "Total".
    void StartPage() override;
    // One record: a day, a branch, a number.
    void AddRow(const TStatement& row) override;
    // The last period's row and the row of totals.
    void Finish() override;

    // The first day of the period that holds `day`: the day itself, the Monday on or before it,
    // or the first of January.
    static TDateTime PeriodStart(TDateTime day, int kind);

  protected:
    // "Visits between dd/mm/yyyy - dd/mm/yyyy".
    virtual std::string TitleFor(const std::string& start, const std::string& end) const;
    // The unit a record counts in ("" for plain counts; the currency for fines).
    virtual std::string UnitOf(const TStatement& row) const;
    // A number as its cell shows it.
    virtual std::string NumberText(std::int64_t number) const;
    // Whether a period whose total is zero still has its row.
    virtual bool ShowsEmptyPeriods() const { return true; }

  private:
    using TCounts = std::map<std::string, TCountByName>;  // by unit

    void WritePeriod();
    // The first cell of the current period's row: the day, "Week beginning " and its Monday,
    // or the year.
    std::string PeriodLabel() const;
    // The counts of `name` (a branch, or "" for the total) above 0, or not 0 when `allNonZero`,
    // one line per unit with the unit named; `whenNone` when there are none.
    std::string CellText(const TCounts& counts, const std::string& name, bool allNonZero,
                         const std::string& whenNone) const;

    int FKind = WeekKind;
    TDateTime FStart, FEnd;
    std::vector<std::string> FBranches;
    TCounts FPeriodCounts;
    TCounts FTableCounts;
    bool FHasPeriod = false;
    TDateTime FCurrent;
};

// Toys borrowed by the day they went out.
class THistoryByBranch : public TVisitByBranch {
  public:
    THistoryByBranch();

  protected:
    std::string TitleFor(const std::string& start, const std::string& end) const override;
};

// Fines paid by the day the toy came back, per currency.
class TFinesByBranch : public TVisitByBranch {
  public:
    TFinesByBranch();

  protected:
    std::string TitleFor(const std::string& start, const std::string& end) const override;
    std::string UnitOf(const TStatement& row) const override;
    std::string NumberText(std::int64_t amount) const override;
    bool ShowsEmptyPeriods() const override { return false; }
};

}  // namespace playdex
