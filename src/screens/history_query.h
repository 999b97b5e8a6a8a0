#pragma once
// The history of a period: every loan borrowed or returned from the lower date to the upper
// date, of one toy category or all, at one branch or all, in the order borrowed.
#include <string>

#include "base/date_time.h"
#include "ui/list_generator.h"

namespace playdex {

class THistoryQuery : public TListGenerator {
  public:
    // The last 365 days, every category, the branch Base.
    THistoryQuery();

    TDateTime Lower, Upper;
    // A category code or "ALL*" (at most 4 characters).
    std::string Category = "ALL*";
    // A branch code or "ALL*" (at most 4 characters); Base also takes loans without a branch.
    std::string Branch = "Base";

    // The title and the statement's parameters from the dates, category and branch.
    void Build();

    void ColumnDef(int index, TColumnDef& def) override;
    void AddHTMLRow(const TStatement& row, THTMLTable& table) override;
};

}  // namespace playdex
