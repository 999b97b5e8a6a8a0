#pragma once
// The forms of the tables by period and branch (ScreenCode::VisitsByBranch, HistoryByBranch,
// FinesByBranch): a first and a last day and the collation (day, week or year), then the
// table. What was chosen last time is offered again.
#include <memory>

#include "screens/branch_collations.h"
#include "ui/list_screens.h"

namespace playdex {

class TPeriodByBranchUI : public TCollationListUI {
  public:
    static constexpr const char* StartField = "Start date";
    static constexpr const char* EndField = "End date";
    static constexpr const char* CollationField = "Collation";
    static constexpr const char* DateMessage = "Date must be dd/mm/yyyy";
    static constexpr const char* OrderMessage = "The start date must be before the end date";

    // The values chosen last time.
    void DefaultDocument() override;
    // Both days must be dates, the first not after the last.
    bool CheckInput() override;

    TVisitByBranch& Table() { return static_cast<TVisitByBranch&>(*Collation); }

  protected:
    TPeriodByBranchUI(std::unique_ptr<TVisitByBranch> table, const std::string& title,
                      const std::string& explanation);
};

class TVisitByBranchUI : public TPeriodByBranchUI {
  public:
    TVisitByBranchUI();
};

class THistoryByBranchUI : public TPeriodByBranchUI {
  public:
    THistoryByBranchUI();
};

class TFinesByBranchUI : public TPeriodByBranchUI {
  public:
    TFinesByBranchUI();
};

}  // namespace playdex
