/*
 * Two input screens that change many toys in one go. Each constructor lays out a form, CheckInput
 * turns the typed text into the public members, and Execute works from those members, so it needs
 * a CheckInput that returned true before it. Exceptions thrown by the bulk changes are logged and
 * written to Document as an error page; Execute returns true only when the change went through.
 */
#include "screens/toy_bulk_ui.h"

#include "base/html_escape.h"
#include "base/logging.h"
#include "base/program.h"
#include "base/text.h"
#include "db/database.h"
#include "domain/branches.h"
#include "domain/categories.h"
#include "domain/currency.h"
#include "domain/toy_bulk.h"
#include "domain/user_notices.h"
#include "images/toy_pictures.h"
#include "ui/error_pages.h"
#include "ui/navigation.h"
#include "ui/screen_pages.h"
#include "ui/typed_values.h"

namespace playdex {

namespace {

const TVocabulary& Words() {
    return *Program().vocabulary;
}

}  // namespace

// Delete written-off toys

TWriteOffToyDeleteUI::TWriteOffToyDeleteUI() {
    const TVocabulary& words = Words();
    Input.Title = "Delete written off " + words.Toys;
    const int from = Input.AddV("Delete " + words.Toys + " written off after", "",
                                TUserInput::DateKind, ShortDate(Today()));
    // The field name contains a vocabulary word, which may hold a character such as &, so the
    // caption is set to an escaped copy.
    Input.SetCaption(from, HTMLEscape(Input.Name(from)));
    Input.AddV("and before", "", TUserInput::DateKind, ShortDate(Today()));
}

bool TWriteOffToyDeleteUI::CheckInput() {
    // Stops at errors already recorded on the input, so the date checks below do not replace them.
    if (Input.HasErrors()) return false;
    if (!ParseDateText(Input.Value(0), From)) {
        Input.SetError(0, TUserInput::DateError);
        return false;
    }
    if (!ParseDateText(Input.Value(1), To)) {
        Input.SetError(1, TUserInput::DateError);
        return false;
    }
    // Equal dates pass; only a second date before the first is refused.
    if (To < From) {
        Input.SetError(1, "This date must be after the first");
        return false;
    }
    return true;
}

bool TWriteOffToyDeleteUI::Execute() {
    // Cleared before anything can fail, so every way out of Execute leaves it false.
    Valid = false;
    const TVocabulary& words = Words();
    try {
        const std::int64_t count = CountWrittenOffToys(From, To);
        if (count == 0) {
            Input.SetError(1, "No " + words.Toys + " were written off between these dates");
            ShowInputPage();
            return false;
        }
        if (!AskUserYesNo("Are you sure you want to delete " + std::to_string(count) +
                          " Written Off " + words.Toys + "?")) {
            ShowInputPage();
            return false;
        }
        // The deletion runs first, as the argument, and its result names the toys whose pictures
        // are forgotten. If it throws, control goes to the handler and no picture is touched.
        ForgetPicturesOfDeletedToys(DeleteWrittenOffToys(From, To));
        Logger().info("Deleted " + std::to_string(count) + " Written Off " + words.Toys +
                      " between dates " + ShortDate(From) + " - " + ShortDate(To));
    } catch (const std::exception& e) {
        Logger().error(e);
        WriteErrorPage(2, "Deleting written off toys", Document, ExceptionText(e));
        return false;
    }
    ShowUserMessage(TMessageKind::Information, words.Toys + " deleted.");
    MessagePage(Document, HTMLEscape(words.Toys + " deleted."), "cancel.png");
    StatusText.clear();
    return true;
}

// Change hire charge

THireChargeUI::THireChargeUI() {
    const TVocabulary& words = Words();
    Input.Title = "Change Hire Charge of " + words.Toys;
    Input.MaxRadioChoices = 3;
    const int category = Input.AddToyCategory(true);
    Input.SetCaption(category, HTMLEscape(Input.Name(category)));
    Input.Add(ChoiceField, "Increased,Decreased,Set", "Increased");
    Input.Add(AmountField, "", "0.00");
    Input.Add(LowerField, "", "0.00");
    Input.Add(UpperField, "", "999.99");
    Input.Hint = HTMLEscape("The Hire Charge of each " + words.Toy + " at the chosen branch " +
                            "will be increased or decreased by the amount you enter (but " +
                            "it will never be reduced to 0.00) or set to the amount given.  If "
                            "you get an error while trying to change all records at once then "
                            "work with one category at a time");
}

// The branch field exists only while branches are in use, so CheckInput has to look it up by name
// and cope with its absence.
void THireChargeUI::DefaultDocument() {
    if (BranchesInUse()) {
        const int branch = Input.AddBranchList(true, AllMarker.data());
        Input.SetCaption(branch, HTMLEscape(Input.Name(branch)));
    }
}

bool THireChargeUI::CheckInput() {
    bool ok = true;
    const int choice = Input.IndexOf(ChoiceField);
    // Only the first letter counts, after trimming and upper-casing: " decreased" gives "D" and
    // Direction -1. Empty text gives an empty string and ends at "Please choose".
    const std::string first = UpperCase(Trim(Input.Value(choice)).substr(0, 1));
    if (first == "D")
        Direction = -1;
    else if (first == "I")
        Direction = 1;
    else if (first == "S")
        Direction = 0;
    else {
        Input.SetError(choice, "Please choose");
        ok = false;
    }
    // Writes to `into` only when the text parses and is not negative; otherwise the member keeps
    // its former value. Failure also clears the captured `ok`, so the checks go on and several
    // fields can show an error at once. Zero is accepted.
    auto amount = [&](const char* name, std::int64_t& into) {
        const int field = Input.IndexOf(name);
        long long value = 0;
        if (!ParseAmount(Trim(Input.Value(field)), value) || value < 0) {
            Input.SetError(field, "Please enter a positive amount such as 0.10");
            ok = false;
            return false;
        }
        into = value;
        return true;
    };
    amount(AmountField, Amount);
    const bool lower = amount(LowerField, Lower);
    const bool upper = amount(UpperField, Upper);
    // The bounds are compared only when both were read just now, because a failed one still holds
    // an older value. Equal bounds pass.
    if (lower && upper && Upper < Lower) {
        Input.SetError(Input.IndexOf(UpperField), "This amount must be greater than the lower amount");
        ok = false;
    }
    // The name is built from the vocabulary and must match the one the category field was added
    // under. A negative index means there is no such field; that and an empty value both select
    // everything through AllMarker. The branch below follows the same rule.
    const int category = Input.IndexOf(Words().Toy + " Category");
    Category = category >= 0 ? Input.Value(category) : std::string(AllMarker);
    if (Category.empty()) Category = AllMarker;
    const int branch = Input.IndexOf(Words().Branch);
    Branch = branch >= 0 ? Input.Value(branch) : std::string(AllMarker);
    if (Branch.empty()) Branch = AllMarker;
    return ok;
}

bool THireChargeUI::Execute() {
    Valid = false;
    // Put up before the change starts, since ChangeHireCharges is called directly and nothing more
    // is shown until it returns.
    ShowWaitPage(Host());
    try {
        ChangeHireCharges(Direction, Category, Branch, Lower, Upper, Amount);
    } catch (const std::exception& e) {
        Logger().error(e);
        WriteErrorPage(3, "Changing hire charge", Document, ExceptionText(e));
        return false;
    }
    // Reached only after success; a failure returns earlier and queues no move away from its error
    // page.
    Host().Navigation().QueueHome();
    MessagePage(Document, "Hire charges changed.", "cancel.png");
    return true;
}

}  // namespace playdex
