#pragma once
// What book in and re-book share: a screen about the loan of one toy, found by its toy number.
#include <string>

#include "domain/loan.h"
#include "domain/toy_number.h"
#include "screens/counter_form.h"

namespace playdex {

class TLoanForm : public TCounterForm {
  public:
    // Data: a toy number.
    bool InitFor(std::uint8_t code, const std::string& data) override;
    // Back to the entry page with no toy and no loan.
    void Clear() override;

    TToyNumber Toy;
    TLoan Loan;
    std::string ToySummary;
    // Whether a toy number was typed at all (an empty entry shows no "Bad number").
    bool ToyTyped = false;

  protected:
    // Takes the typed toy number.
    void ReadToyNumber(const TFormFields& pairs);
    // Opens the loan of the typed toy; false, after saying why in a message box, when the number
    // is not a toy number or the toy is not on loan.
    bool FindLoan();
    // "Toy number AB12/1 is not on loan."
    std::string NotOnLoanText() const;
    // "Find...": the "Find a toy" dialog on the typed number, then the page again.
    void FindToyAndShow(const TFormFields& pairs);
    // The read of the whole form (the toy number and the screen's own fields).
    virtual void ReadFields(const TFormFields& pairs) = 0;
};

}  // namespace playdex
