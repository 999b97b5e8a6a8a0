#pragma once
// The dialog "Choose a new Toy number": the person types the number of a new toy or lets the
// program suggest the next free number of a category. Only a valid number that no toy has, in a
// category that exists and not recorded as on loan, is confirmed.
//
// A page cannot report each key stroke, so every submission first applies what the entry holds
// (parsing it and enabling Ok as a change of the entry would) and then the pressed button acts:
// "Check" stands for leaving the entry, "Suggest" for picking a category.
#include <string>
#include <vector>

#include "domain/toy_number.h"
#include "web/modal_loop.h"

namespace playdex {

class TScreenHost;

class TfrmToyNum : public TModalDialog {
  public:
    // Button captions.
    static constexpr const char* OkButton = "Ok";
    static constexpr const char* CancelButton = "Cancel";
    static constexpr const char* CheckButton = "Check";
    static constexpr const char* SuggestButton = "Suggest";

    // Fills the category chooser; for a number that is not valid, picks the category last used
    // (when it is offered) and takes its suggested number.
    TfrmToyNum(const TToyNumber& number, const std::string& lastCategory);

    std::string Title() const override;
    std::string Page() override;
    void Submit(const std::string& button, const TFormFields& fields) override;

    // The dialog's controls as they stand.
    bool HasChoices() const { return !FChoices.empty(); }
    const std::vector<std::string>& Choices() const { return FChoices; }
    const std::string& SelectedChoice() const { return FSelected; }
    const std::string& EntryText() const { return FEntry; }
    const std::string& ErrorLabel() const { return FError; }
    bool OkEnabled() const { return FNumber.Valid(); }
    // The warning of the last Ok that was refused; empty after any other step.
    const std::string& Warning() const { return FWarning; }
    const TToyNumber& Number() const { return FNumber; }

    // The steps of the dialog, also used by Submit.
    void EntryChanged(const std::string& text);
    void EntryLeft();
    void CategoryPicked(const std::string& choice);
    void OkClicked();

  private:
    TToyNumber FNumber;
    std::vector<std::string> FChoices;
    std::string FSelected;
    std::string FEntry;
    std::string FError;
    std::string FWarning;
};

// Shows the dialog for a new toy's number; true when the person confirmed one, which is then in
// `number`. `lastCategory` is the category the caller used last. Without categories it only
// says that one must be made first and gives false.
bool ChooseToyNumber(TScreenHost& host, TToyNumber& number, const std::string& lastCategory);

}  // namespace playdex
