/*
 * Runs the dialog in which a toy number is typed or suggested, and confirms it only after checking
 * it against the database. FNumber is the parsed form of FEntry, and its validity decides whether
 * Ok is enabled, so the two are changed together in EntryChanged and CategoryPicked. Each
 * submission goes through Submit, which applies the entry and then the pressed button; Page draws
 * the members as that left them. ChooseToyNumber wraps this for callers and hands back the number
 * when the dialog ends with Ok.
 */
#include "screens/choose_toy_number_dialog.h"

#include <algorithm>

#include "base/program.h"
#include "base/status.h"
#include "base/text.h"
#include "db/database.h"
#include "domain/categories.h"
#include "domain/toy.h"
#include "domain/toy_category.h"
#include "html/html_builders.h"
#include "html/html_text.h"
#include "ui/screen.h"

namespace playdex {

namespace {

// A toy has at most one loan row, keyed by its stored number.
bool ToyNumberOnLoan(const TToyNumber& number) {
    return QueryLibrary().getIntegerWithParameters("SELECT count(*) FROM ToyLoan WHERE ToyNum = ?",
                                                   {number.StoredText()}) > 0;
}

}  // namespace

TfrmToyNum::TfrmToyNum(const TToyNumber& number, const std::string& lastCategory)
    : FNumber(number), FChoices(CategoryChoices()) {
    // A valid number is shown as it is, with no category selected. Otherwise the first choice
    // starting with the last category is picked.
    if (!FNumber.Valid()) {
        // The separator belongs to the prefix: for "P" it is "P -", which does not match a choice
        // starting "PZ -".
        const std::string prefix = lastCategory + " -";
        for (const auto& choice : FChoices) {
            if (StartsWith(choice, prefix)) {
                FSelected = choice;
                break;
            }
        }
        if (!FSelected.empty()) CategoryPicked(FSelected);
    }
    // As the dialog shows.
    FEntry = FNumber.Valid() ? FNumber.UserText() : std::string();
    FError.clear();
}

std::string TfrmToyNum::Title() const {
    return "Choose a new " + Program().vocabulary->Toy + " number";
}

// Does not touch FError, so a message about the former text stays until EntryLeft or a suggestion
// replaces it.
void TfrmToyNum::EntryChanged(const std::string& text) {
    FEntry = UpperCase(text);
    FNumber.SetUserText(FEntry);
}

// Only a status above 0 puts up a message; any other status empties the label.
void TfrmToyNum::EntryLeft() {
    FError = FNumber.ParseStatus() > 0 ? FNumber.StatusMessage() : std::string();
}

void TfrmToyNum::CategoryPicked(const std::string& choice) {
    FSelected = choice;
    FNumber.SetUserText(SuggestToyNumber(CategoryFromChoice(choice)));
    FEntry = FNumber.UserText();
}

// The order of the checks matters. The on-loan warning says that there is no toy with the number,
// which holds only because ToyNumberInUse has been ruled out before. A refusal sets FWarning and
// leaves ModalResult alone; only a number that passes all three checks ends the dialog with Ok.
void TfrmToyNum::OkClicked() {
    if (!OkEnabled()) return;
    const std::string& toy = Program().vocabulary->Toy;
    if (ToyNumberInUse(FNumber)) {
        FWarning = "A " + toy + " already exists with that number!  Choose another.";
    } else if (!CategoryExists(FNumber.CategoryCode())) {
        FWarning = "You do not have a " + toy + " category \"" + FNumber.CategoryCode() +
                   "\"!  You must create a new category before you can use it.";
    } else if (ToyNumberOnLoan(FNumber)) {
        FWarning = "Although there is no " + toy + " numbered " + FNumber.UserText() +
                   " at present, it is recorded as being on loan.  You must book in the " + toy +
                   " before you can reuse the number.";
    } else {
        ModalResult = TModalResult::Ok;
    }
}

void TfrmToyNum::Submit(const std::string& button, const TFormFields& fields) {
    // Cleared on each submission, so a warning is shown for the one refused Ok and not after later
    // steps.
    FWarning.clear();
    // Comes before the entry is read, so cancelling changes neither FEntry nor FNumber.
    if (button == CancelButton) {
        ModalResult = TModalResult::Cancel;
        return;
    }
    if (fields.Has("txtToyNum")) EntryChanged(fields.Value("txtToyNum"));
    if (button == SuggestButton) {
        // Only a category that was offered.
        const std::string choice = fields.Value("cboCategory");
        if (std::find(FChoices.begin(), FChoices.end(), choice) != FChoices.end())
            CategoryPicked(choice);
        // The entry may just have been replaced by a suggestion, so the message about the typed
        // text goes.
        FError.clear();
    } else if (button == CheckButton) {
        EntryLeft();
    } else if (button == OkButton) {
        // OkClicked returns silently for an invalid number, so the error label is set first to
        // tell the person why nothing happened.
        EntryLeft();
        OkClicked();
    }
}

std::string TfrmToyNum::Page() {
    THTMLDocument page;
    page.StartDoc();
    page.AddHead(HTMLEscape(Title()));
    page.StartBody();
    page.StartForm();

    page.Append("<fieldset><legend>Choose the new number</legend>");
    page.Append("<label for=\"txtToyNum\">Type the new number :</label>");
    page.Append(" <input type=\"text\" id=\"txtToyNum\" name=\"txtToyNum\" value=\"" +
                HTMLEscape(FEntry) + "\" maxlength=\"12\" size=\"13\" autocomplete=\"off\" />");
    page.AddButton(CheckButton);
    page.Append("<br/><span id=\"lblToyNumError\" class=\"error\">" + HTMLEscape(FError) +
                "</span>");
    page.Append("</fieldset>");

    page.Append("<fieldset><legend>Or let Playdex suggest an available number</legend>");
    page.Append("<label for=\"cboCategory\">Choose a category :</label>");
    page.Append(" <select id=\"cboCategory\" name=\"cboCategory\" size=\"1\">");
    // Without this blank option the browser would show the first category as if it had been
    // picked.
    if (FSelected.empty()) page.Append("<option value=\"\" selected></option>");
    for (const auto& choice : FChoices) {
        page.Append("<option value=\"" + HTMLEscape(choice) + "\"");
        if (choice == FSelected) page.Append(" selected");
        page.Append(">" + HTMLEscape(choice) + "</option>");
    }
    page.Append("</select>");
    page.AddButton(SuggestButton);
    page.Append("</fieldset>");

    if (!FWarning.empty())
        page.Append("<p id=\"warning\" class=\"warning\">" + HTMLEscape(FWarning) + "</p>");

    page.Append("<p>");
    // Enabled by the number as it stands when the page is drawn. After a bad entry, Check or
    // Suggest must first bring a valid number before Ok can be pressed.
    page.Append(std::string("<input type=\"submit\" name=\"button\" value=\"") + OkButton + "\"" +
                (OkEnabled() ? "" : " disabled") + " />");
    page.AddButton(CancelButton);
    page.Append("</p>");
    page.EndForm();
    page.EndBody();
    page.EndDoc();
    return page.GetText();
}

// `number` is written only after Ok; when the dialog is cancelled or there are no categories, the
// caller's value stays as it was.
bool ChooseToyNumber(TScreenHost& host, TToyNumber& number, const std::string& lastCategory) {
    TfrmToyNum dialog(number, lastCategory);
    if (!dialog.HasChoices()) {
        host.App().ShowMessage(TMessageKind::Information,
                               "You cannot create any " + Program().vocabulary->Toys +
                                   " until you have created a category to hold them.");
        return false;
    }
    if (host.ShowModal(dialog) != TModalResult::Ok) return false;
    number = dialog.Number();
    return true;
}

}  // namespace playdex
