#pragma once
// The forms that act on one toy by its number: write off (ScreenCode::WriteOffToy), renumber
// (ScreenCode::RenumberToy) and delete (ScreenCode::DeleteToy). Each asks for the number (with
// "Find..." for "Find a toy"), checks it and acts.
#include <string>

#include "base/date_time.h"
#include "domain/toy.h"
#include "ui/input_screens.h"

namespace playdex {

// A form whose first field is a toy number that "Find..." can fill in.
class TToyNumberInputUI : public TUIInput {
  public:
    static constexpr const char* FindButton = "Find...";

    void ProcessForm(const std::string& button, const TFormFields& pairs) override;

  protected:
    TToyNumberInputUI();
    // Parses the field into Number and opens Toy; false (with the field's message) when the
    // text is no toy number or no toy has it.
    bool CheckToyField(int field, const std::string& badNumberMessage);
    // The member the toy is lent to, or 0.
    int Borrower() const;

    TToyNumber Number;
    TToy Toy;
};

class TUIWriteOffToy : public TToyNumberInputUI {
  public:
    TUIWriteOffToy();
    bool CheckInput() override;
    // Writes the toy off and shows its page in its new state.
    bool Execute() override;

    TDateTime Date;
    std::string Explanation;
};

class TUIRenumberToy : public TToyNumberInputUI {
  public:
    TUIRenumberToy();
    bool CheckInput() override;
    // Renumbers the toy (its loan, reservations and, when asked, history with it) in one
    // transaction and says so.
    bool Execute() override;

    TToyNumber NewNumber;
    bool RenumberHistory = false;
};

class TDeleteToyUI : public TToyNumberInputUI {
  public:
    TDeleteToyUI();
    bool CheckInput() override;
    // Asks, then deletes the toy (its history stays) and says so, or says why it could not.
    bool Execute() override;
};

}  // namespace playdex
