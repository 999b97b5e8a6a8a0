#pragma once
// Book in (ScreenCode::BookIn): a toy taken back. The entry page takes the toy number and the
// date returned; the confirmation page shows the loan, the fine due under the fine rule and the
// fine collected, and turns the loan into history.
#include <string>

#include "base/date_time.h"
#include "domain/loan.h"
#include "domain/money.h"
#include "domain/toy_number.h"
#include "screens/counter_form.h"

namespace playdex {

class TBookInUI : public TCounterForm {
  public:
    TBookInUI();

    // Data: a toy number.
    bool InitFor(std::uint8_t code, const std::string& data) override;
    void Clear() override;
    void ProcessForm(const std::string& button, const TFormFields& pairs) override;

    TToyNumber Toy;
    TLoan Loan;
    TDateTime Returned;
    Money FineCollected;
    // The toy's branch, where its history row says it came back to.
    std::string Branch;
    Money HireCharge;
    std::string ToySummary;
    // What the entry typed as the fine collected says when it is no amount.
    std::string FineError;
    // Whether the toy was typed at all (an empty entry shows no "Bad number").
    bool ToyTyped = false;

  private:
    void ReadFields(const TFormFields& pairs);
    bool Check();
    // Whether the confirmation page shows the fine: returned after the due date under a rule
    // that fines.
    bool FineShown() const;
    void BookIn(const TFormFields& pairs);
    void EntryPage() override;
    void ConfirmationPage() override;
};

}  // namespace playdex
