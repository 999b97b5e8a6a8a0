#pragma once
// The written-off audit: the toys bought (or given) that were written off in a period, and, when
// a financial year is given, acquired in that year (1 April to 31 March), with their cost and
// discount price and the totals, one row per currency.
#include <string>

#include "base/date_time.h"
#include "domain/money.h"
#include "ui/list_generator.h"

namespace playdex {

class TWToyAudit : public TListGenerator {
  public:
    static constexpr const char* Purchased = "Purchased";
    static constexpr const char* Donated = "Donated";

    TWToyAudit();

    // `kind` Purchased or Donated (anything else is taken as Purchased); `year` the financial
    // year from 1 to 9999, or 0 for any; written off from `start` to `end`, both days included.
    // Sets the title and the statement.
    void SetPeriod(const std::string& kind, int year, TDateTime start, TDateTime end);
    const std::string& Kind() const { return FKind; }
    int Year() const { return FYear; }

    void ColumnDef(int index, TColumnDef& def) override;
    void BeforeRows(const TStatement& data) override;
    void AddHTMLRow(const TStatement& row, THTMLTable& table) override;
    void AfterRows(THTMLTable& table) override;
    // An empty list says so under its table.

  private:
    std::string FKind = Purchased;
    int FYear = 0;
    TMoneyTotals FPrice, FDiscount;
};

}  // namespace playdex
