#pragma once
// The visits of a period, at one branch or all: one row per visit with the member and the number
// of the member's children, each day named once, and totals of visits, children, different
// members and different children.
#include <string>
#include <vector>

#include "base/date_time.h"
#include "db/sql_value.h"
#include "ui/list_generator.h"

namespace playdex {

class TListVisits : public TListGenerator {
  public:
    TListVisits();

    // The title and the statement for the branch code (or "ALL*") and the dates.
    void Run(const std::string& branch, TDateTime lower, TDateTime upper);

    void ColumnDef(int index, TColumnDef& def) override;
    void BeforeRows(const TStatement& data) override;
    void AddHTMLRow(const TStatement& row, THTMLTable& table) override;
    void AfterRows(THTMLTable& table) override;

    int Visits() const { return FCount; }
    int ChildrenTotal() const { return FChildren; }

  private:
    TDateTime FPrevious;
    int FCount = 0;
    int FChildren = 0;
};

}  // namespace playdex
