#pragma once
// Re-book (ScreenCode::Rebook): a loan's due date moved. The entry page takes the toy number and
// the new date; the confirmation page shows the old and the new due date and saves the loan.
#include <string>

#include "base/date_time.h"
#include "screens/loan_form.h"

namespace playdex {

class TRebookUI : public TLoanForm {
  public:
    TRebookUI();

    void ProcessForm(const std::string& button, const TFormFields& pairs) override;

    TDateTime NewDate;

  private:
    void ReadFields(const TFormFields& pairs) override;
    bool Check();
    void Rebook();
    void EntryPage() override;
    void ConfirmationPage() override;
};

}  // namespace playdex
