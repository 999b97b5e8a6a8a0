#pragma once
// The loan lists of the Loan menu (ScreenCode::ToysOnLoan, OverdueToys, ToysDueBack, MemberLoans
// and ToyLoans). The member's and the toy's lists ask with the find dialogs when they are given
// no number; the on-loan and due-back lists follow the branch chosen on the welcome page. Coming
// back to a list makes it afresh, so a toy booked in meanwhile is gone from it.
#include <string>

#include "screens/loan_list.h"
#include "ui/list_screens.h"

namespace playdex {

class TUILoanList : public TUIList {
  public:
    TUILoanList();

    bool Init(std::uint8_t code) override;
    // Data: the member number (MemberLoans) or toy number (ToyLoans); "all" for every row of
    // the lists that show their first rows at first; anything else is taken as no data.
    bool InitFor(std::uint8_t code, const std::string& data) override;
    void Refresh() override;

    TListLoan& Loans() { return static_cast<TListLoan&>(*List); }

  private:
    // The list of all toys on loan, at every branch: what a cancelled find dialog leaves.
    void ShowAllOnLoan();
    std::string Branch() const;
};

}  // namespace playdex
