#pragma once
// Book in (ScreenCode::BookIn): a toy taken back. The entry page takes the toy number and the
// date returned; the confirmation page shows the loan, the fine due under the fine rule and the
// fine collected, and turns the loan into history.
#include <string>

#include "base/date_time.h"
#include "domain/money.h"
#include "screens/loan_form.h"

namespace playdex {

class TBookInUI : public TLoanForm {
  public:
    TBookInUI();

    void Clear() override;
    void ProcessForm(const std::string& button, const TFormFields& pairs) override;

    TDateTime Returned;
    Money FineCollected;
    // The toy's branch, where its history row says it came back to.
    std::string Branch;
    Money HireCharge;
    // What the entry typed as the fine collected says when it is no amount.
    std::string FineError;

  private:
    void ReadFields(const TFormFields& pairs) override;
    bool Check();
    // Whether the confirmation page shows the fine: returned after the due date under a rule
    // that fines.
    bool FineShown() const;
    void BookIn(const TFormFields& pairs);
    void EntryPage() override;
    void ConfirmationPage() override;
};

}  // namespace playdex
