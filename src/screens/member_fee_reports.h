#pragma once
// The lists of member fees: the payments made for periods that begin or end within a range of
// days, totalled per currency, and the members who have not paid for a given day.
#include <string>

#include "base/date_time.h"
#include "domain/branch.h"
#include "domain/money.h"
#include "ui/list_generator.h"

namespace playdex {

class TMemberFeeCollectedReport : public TListGenerator {
  public:
    // The last 28 days, every branch.
    TMemberFeeCollectedReport();

    TDateTime Lower, Upper;
    // A branch code or AllBranches; Base also takes members kept without a branch.
    std::string Branch{AllBranches};

    // The title and the statement from the dates and the branch.
    void makeSQL();
    // The totals of the last run, one per currency.
    const TMoneyTotals& Totals() const { return FTotals; }

    void ColumnDef(int index, TColumnDef& def) override;
    void BeforeRows(const TStatement& data) override;
    void AddHTMLRow(const TStatement& row, THTMLTable& table) override;
    // One "Total:" row per currency met; a list without rows totals zero in the user's currency.
    void AfterRows(THTMLTable& table) override;

  private:
    TMoneyTotals FTotals;
    // Worked out once per run.
    TDateTime FToday;
    bool FBranchesInUse = false;
};

class TMemberFeeUnpaidReport : public TListGenerator {
  public:
    // Due today, every branch.
    TMemberFeeUnpaidReport();

    // The day by which fees must be paid: members with no fee ending on or after it are listed.
    TDateTime Day;
    // A branch code or AllBranches (an empty code too); Base also takes members kept without
    // a branch.
    std::string Branch{AllBranches};

    void makeSQL();

    void ColumnDef(int index, TColumnDef& def) override;
    void BeforeRows(const TStatement& data) override;
    void AddHTMLRow(const TStatement& row, THTMLTable& table) override;

  private:
    bool FBranchesInUse = false;
};

// The colour of a fee's end date: "990000" when it ended before `today`, "000000" when it ends
// on it, "000099" when it ends later.
std::string FeeEndColour(TDateTime end, TDateTime today);

}  // namespace playdex
