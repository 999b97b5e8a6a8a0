#pragma once
// Loans for dates (ScreenCode::LoansForDates): asks for a range of days (and a branch when the
// library has branches), then lists the toys borrowed in it that are still out.
#include "screens/loan_list.h"
#include "ui/list_screens.h"

namespace playdex {

class TLoanQueryUI : public TUIUserList {
  public:
    static constexpr const char* LowerField = "Lower date";
    static constexpr const char* UpperField = "Upper date";
    static constexpr const char* UpperBeforeLower =
        "The upper date must be greater than the lower date";

    TLoanQueryUI();

    // Adds the branch field, which starts at the branch chosen on the welcome page.
    void DefaultDocument() override;
    bool CheckInput() override;
    void Refresh() override;

    TListLoan& Loans() { return static_cast<TListLoan&>(*List); }
};

}  // namespace playdex
