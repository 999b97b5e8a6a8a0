/*
 * Runs the three single-toy forms on a shared base. CheckToyField turns the first field into
 * Number and opens Toy, then each form's CheckInput adds its own checks, stopping at the first
 * failure with a message on the field concerned. Execute works on the Number and Toy left by that
 * check, so it must follow a successful CheckInput. An exception from the change itself becomes a
 * log entry and an error page, and only success reaches the closing message.
 */
#include "screens/toy_forms_ui.h"

#include <cmath>

#include "base/html_escape.h"
#include "base/logging.h"
#include "base/program.h"
#include "base/text.h"
#include "domain/categories.h"
#include "domain/toy_changes.h"
#include "domain/user_notices.h"
#include "images/toy_pictures.h"
#include "screens/find_dialogs.h"
#include "ui/error_pages.h"
#include "ui/navigation.h"
#include "ui/screen_pages.h"
#include "ui/typed_values.h"

namespace playdex {

namespace {

const TVocabulary& Words() {
    return *Program().vocabulary;
}

// `what` is a verb dropped into the sentence: "renumber" gives "You cannot renumber this ...".
// `member` must be a real member number, so callers test Borrower for 0 first.
std::string OnLoanText(const std::string& what, int member) {
    return "You cannot " + what + " this " + Words().Toy + " - it is on loan to " +
           Words().Member + " " + std::to_string(member);
}

}  // namespace

TToyNumberInputUI::TToyNumberInputUI() {
    Input.ExtraButtons = {FindButton};
}

// Handles the find button itself and leaves the others to the base class. It takes in the typed
// fields, lets FindToy choose a number and builds the page again, without passing the button on.
void TToyNumberInputUI::ProcessForm(const std::string& button, const TFormFields& pairs) {
    if (button != FindButton) {
        TUIInput::ProcessForm(button, pairs);
        return;
    }
    // What else was typed stays; the number comes from "Find a toy".
    Input.GetInputFrom(pairs);
    // Starts from the typed text, so FindToy is given what the user already entered. The field is
    // overwritten only when FindToy returns true with a valid number; otherwise the text stays as
    // typed, even if it is no number at all.
    TToyNumber found;
    found.SetUserText(Input.Value(0));
    if (FindToy(Host(), found) && found.Valid()) Input.SetValue(0, found.UserText());
    Valid = false;
    GenerateDocument();
}

bool TToyNumberInputUI::CheckToyField(int field, const std::string& badNumberMessage) {
    Number.SetUserText(Input.Value(field));
    if (!Number.Valid()) {
        Input.SetError(field, badNumberMessage);
        return false;
    }
    // Done before the toy is opened, so a number that no toy has is also shown back in its
    // UserText form.
    Input.SetValue(field, Number.UserText());
    if (!Toy.Open(Number)) {
        Input.SetError(field, "There is no " + Words().Toy + " with this number");
        return false;
    }
    return true;
}

// Reads Number, so CheckToyField must have succeeded first. Because 0 means not lent, callers can
// test the result and keep the member number in a single if.
int TToyNumberInputUI::Borrower() const {
    return ToyBorrower(Number);
}

// Write off

TUIWriteOffToy::TUIWriteOffToy() {
    const TVocabulary& words = Words();
    Input.Title = "Write off " + words.Toy;
    // The number field has to be added first: CheckInput and the find button both address it as
    // field 0.
    Input.SetCaption(Input.Add(words.Toy + " number", "", ""), HTMLEscape(words.Toy + " number"));
    Input.AddV("Date written off", "", TUserInput::DateKind, ShortDate(Today()));
    Input.Add("Explanation of write off", "", "");
    Input.Hint = HTMLEscape("Write off " + words.AToy() + " when it have been lost or damaged " +
                            "beyond repair.  After being written off it can no longer be booked "
                            "out to " +
                            words.Members + " but it is still listed in the Written Off Audit "
                                            "reports.");
}

bool TUIWriteOffToy::CheckInput() {
    if (!CheckToyField(0, "Please type a correct " + Words().Toy + " number")) return false;
    // Toy was filled by CheckToyField, so its state can be tested only after that call.
    if (Toy.WrittenOff) {
        Input.SetError(0, "This " + Words().Toy + " is already written off");
        return false;
    }
    if (const int member = Borrower()) {
        Input.SetError(0, OnLoanText("write off", member));
        return false;
    }
    if (!ParseDateText(Trim(Input.Value(1)), Date)) {
        Input.SetError(1, "Please type a date of format dd/mm/yyyy");
        return false;
    }
    // Compares whole days by cutting off the time part. A toy acquired at 45000.6 may be written
    // off at 45000.0, as both floor to 45000; without the floor, a write-off on the day of
    // acquisition could be refused.
    if (std::floor(Date.value) < std::floor(Toy.DateAcquired.value)) {
        Input.SetError(1, "You cannot have a \"written off\" date before the \"acquired date\" of " +
                              ShortDate(Toy.DateAcquired));
        return false;
    }
    // Taken as typed and not checked, so an empty explanation is accepted.
    Explanation = Input.Value(2);
    return true;
}

bool TUIWriteOffToy::Execute() {
    Valid = false;
    try {
        WriteOffToy(Toy, Date, Explanation);
    } catch (const std::exception& e) {
        Logger().error(e);
        WriteErrorPage(2, "Write off a toy", Document, ExceptionText(e));
        return false;
    }
    Logger().info("Wrote off " + Words().Toy + " \"" + Number.UserText() + "\"");
    // The toy's page shows it written off.
    Host().Navigation().QueueScreen(ScreenCode::ViewToy, Number.UserText());
    MessagePage(Document, HTMLEscape(Number.UserText() + " is written off."), "cancel.png");
    return true;
}

// Renumber

TUIRenumberToy::TUIRenumberToy() {
    const TVocabulary& words = Words();
    Input.Title = "Renumber " + words.Toy;
    Input.SetCaption(Input.Add(words.Toy + " to renumber", "", ""),
                     HTMLEscape(words.Toy + " to renumber"));
    Input.Add("New number", "", "");
    Input.Add("Renumber history records", "Yes,No", "No");
    Input.Hint = HTMLEscape(
        std::string("If you renumber ") + words.Toy + " \"A1/1\" to \"B1/1\" but choose not to renumber the " +
        "history records, then when you ask to see the history for B1/1 you will " +
        "only see records that were created after it became B1/1 and you will " +
        "not see the history before that (i.e. when it was A1/1).  If you also choose to " +
        "renumber the history records then you will see a full history of " +
        "when the it was A1/1 and B1/1 but it will always looks as if it was numbered " +
        "as B1/1.");
}

bool TUIRenumberToy::CheckInput() {
    const TVocabulary& words = Words();
    if (!CheckToyField(0, "Please type a correct number")) return false;
    if (const int member = Borrower()) {
        Input.SetError(0, OnLoanText("renumber", member));
        return false;
    }
    NewNumber.SetUserText(Input.Value(1));
    if (!NewNumber.Valid()) {
        Input.SetError(1, "Please type a correct " + words.Toy + " number");
        return false;
    }
    Input.SetValue(1, NewNumber.UserText());
    // Compares the stored forms, so two ways of typing one number count as equal. It must come
    // before the lookup below, which would otherwise find the toy itself and report the number as
    // used by its own name.
    if (NewNumber.StoredText() == Number.StoredText()) {
        Input.SetError(1, "Please type two different numbers");
        return false;
    }
    TToy other;
    // A successful Open means the new number is taken; `other` is needed only for the name in the
    // message.
    if (other.Open(NewNumber)) {
        Input.SetError(1, "This number is used by \"" + other.Name + "\"");
        return false;
    }
    // The new number may belong to another category than the old one, but that category has to
    // exist already.
    if (!CategoryExists(NewNumber.CategoryCode())) {
        Input.SetError(1, "You do not have a " + words.Toy + " category \"" +
                              NewNumber.CategoryCode() + "\"");
        return false;
    }
    // Anything other than exactly "Yes" leaves the history records under the old number.
    RenumberHistory = Input.Value(2) == "Yes";
    return true;
}

bool TUIRenumberToy::Execute() {
    Valid = false;
    // Both numbers are needed for the change, so an invalid one ends here with an error page
    // before any data is touched.
    if (!Number.Valid() || !NewNumber.Valid()) {
        WriteErrorPage(1, "The toy numbers are invalid", Document);
        return false;
    }
    // Copied before the change, so the log line can name the old number whatever the calls below
    // do with Number.
    const std::string from = Number.UserText();
    try {
        RenumberToy(Toy, NewNumber, RenumberHistory);
    } catch (const std::exception& e) {
        Logger().error(e);
        WriteErrorPage(2, "Renumbering toy and history", Document, ExceptionText(e));
        return false;
    }
    // Comes after RenumberToy has returned. If that throws, the handler leaves the method and the
    // old number stays the one in use.
    FollowRenumberedToy(Number, NewNumber);
    Logger().info("Renumbered " + Words().Toy + " \"" + from + "\" to \"" +
                  NewNumber.UserText() + "\"");
    // This message is markup with a link, so it is not escaped as a whole; the number is escaped
    // in both places where it is inserted.
    MessagePage(Document,
                "Renumber complete.<br/><br/><a href=\"toy://" +
                    HTMLEscape(NewNumber.UserText()) + "\">" +
                    HTMLEscape(Words().Toy + " " + NewNumber.UserText()) + "</a>",
                "cancel.png");
    StatusText.clear();
    return true;
}

// Delete

TDeleteToyUI::TDeleteToyUI() {
    const TVocabulary& words = Words();
    Input.Title = "Delete " + words.Toy;
    Input.SetCaption(Input.Add(words.Toy, "", ""), HTMLEscape(words.Toy));
}

// Being on loan is the only state that blocks deletion here; a toy already written off passes.
bool TDeleteToyUI::CheckInput() {
    if (!CheckToyField(0, "Please type a correct number")) return false;
    if (const int member = Borrower()) {
        Input.SetError(0, OnLoanText("delete", member));
        return false;
    }
    return true;
}

bool TDeleteToyUI::Execute() {
    Valid = false;
    const TVocabulary& words = Words();
    const std::string shown = Number.UserText();
    // Asked after the checks have passed. A "no" brings the form back and returns false before
    // DeleteToy is reached.
    if (!AskUserYesNo("Please confirm that you want to delete " + words.Toy + " " + shown +
                      "?")) {
        ShowInputPage();
        return false;
    }
    try {
        DeleteToy(Toy);
    } catch (const std::exception& e) {
        Logger().error(e);
        WriteErrorPage(2, "Cannot delete " + words.Toy + " " + shown, Document, ExceptionText(e));
        return false;
    }
    // Only after the deletion succeeded; a toy that could not be deleted keeps its pictures.
    ForgetPicturesOfDeletedToys({Number});
    Logger().info("Deleted " + words.Toy + " \"" + shown + "\"");
    MessagePage(Document, HTMLEscape(words.Toy + " " + shown + " deleted."), "cancel.png");
    StatusText.clear();
    return true;
}

}  // namespace playdex
