#pragma once
// Re-book (ScreenCode::Rebook): a loan's due date moved. The entry page takes the toy number and
// the new date; the confirmation page shows the old and the new due date and saves the loan.
#include <string>

#include "base/date_time.h"
#include "domain/loan.h"
#include "domain/toy_number.h"
#include "screens/counter_form.h"

namespace playdex {

class TRebookUI : public TCounterForm {
  public:
    TRebookUI();

    // Data: a toy number.
    bool InitFor(std::uint8_t code, const std::string& data) override;
    void Clear() override;
    void ProcessForm(const std::string& button, const TFormFields& pairs) override;

    TToyNumber Toy;
    TLoan Loan;
    TDateTime NewDate;
    std::string ToySummary;
    bool ToyTyped = false;

  private:
    void ReadFields(const TFormFields& pairs);
    bool Check();
    void Rebook();
    void EntryPage() override;
    void ConfirmationPage() override;
};

}  // namespace playdex
