/*
 * Holds the toy number and loan that a counter screen works on, and turns typed form fields into
 * an opened loan. ReadToyNumber has to run before FindLoan, which works from Toy alone. ToyTyped
 * is kept beside Toy so that a blank entry can be told from a wrong one.
 */
#include "screens/loan_form.h"

#include "base/program.h"
#include "base/text.h"
#include "domain/user_notices.h"
#include "screens/find_dialogs.h"

namespace playdex {

bool TLoanForm::InitFor(std::uint8_t, const std::string& data) {
    Toy.SetUserText(data);
    ToyTyped = !Trim(data).empty();
    return true;
}

void TLoanForm::Clear() {
    State = EntryState;
    Toy.Clear();
    ToyTyped = false;
    Loan.Close();
    ToySummary.clear();
}

void TLoanForm::ReadToyNumber(const TFormFields& pairs) {
    const std::string typed = FormValue("ToyNum", pairs);
    ToyTyped = !Trim(typed).empty();
    Toy.SetUserText(typed);
}

bool TLoanForm::FindLoan() {
    if (!Toy.Valid()) {
        ShowUserMessage(TMessageKind::Information, "Please type a correct toy number.");
        return false;
    }
    if (!Loan.Open(Toy.StoredText())) {
        ShowUserMessage(TMessageKind::Information, NotOnLoanText());
        return false;
    }
    return true;
}

std::string TLoanForm::NotOnLoanText() const {
    return Program().vocabulary->Toy + " number " + Toy.UserText() + " is not on loan.";
}

void TLoanForm::FindToyAndShow(const TFormFields& pairs) {
    ReadFields(pairs);
    FindToy(Host(), Toy);
    // After the dialog the flag follows validity instead of the typed text, so a number that is
    // still invalid counts as not typed.
    ToyTyped = Toy.Valid();
    GenerateDocument();
}

}  // namespace playdex
