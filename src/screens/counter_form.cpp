/*
 * Gives form screens with an entry page and a confirmation page their common parts.
 * GenerateDocument chooses the page by State, and the derived class writes it between StartPage
 * and EndFormPage, adding rows to a table from NewTable. A confirmation page also calls
 * AddConfirmation, and the handler of its submission calls TakeConfirmation before acting, so that
 * one drawn page leads to one action at most.
 */
#include "screens/counter_form.h"

#include "base/html_escape.h"
#include "base/program.h"
#include "ui/error_pages.h"
#include "ui/typed_values.h"

namespace playdex {

void TCounterForm::GenerateDocument() {
    if (State == EntryState)
        EntryPage();
    else if (State == ConfirmState)
        ConfirmationPage();
    else
        UnknownStatePage();
}

// Empties the document first, so nothing from the page drawn before remains. It does not open a
// form; the page must do that itself before EndFormPage closes it.
void TCounterForm::StartPage(const std::string& title) {
    const std::string escaped = HTMLEscape(title);
    Document.Clear();
    Document.Append("<html>");
    Document.AddHead(escaped);
    Document.Append("<BODY>");
    Document.Append(AppHeader(""));
    Document.AddHeading(escaped, 2);
    Document.Append("<hr>");
}

void TCounterForm::EndPage() {
    Document.Append("</BODY>");
    Document.Append("</html>");
}

void TCounterForm::UnknownStatePage() {
    WriteErrorPage(1,
                   "The object \"" + ClassName() + "\" is an unknown state \"" +
                       std::to_string(State) + "\".",
                   Document);
}

THTMLForm TCounterForm::NewTable(bool confirmation) {
    THTMLForm table;
    if (confirmation) table.CellSpacing = 20;
    table.AddColumn("", THAlign::Right);
    table.AddColumn("", THAlign::Left);
    table.AddColumn("", THAlign::Left);
    table.StartTable();
    return table;
}

// Label, value and note go in as markup, so text from the database or the person must be escaped
// by the caller.
void TCounterForm::AddLabelRow(THTMLForm& table, const std::string& label,
                               const std::string& value, const std::string& note) {
    table.StartRow();
    table.AddItem("<b>" + label + "</b>");
    table.AddItem(value);
    table.AddItem(note);
    table.EndRow();
}

void TCounterForm::AddSummaryRow(THTMLForm& table, const std::string& label,
                                 const std::string& html) {
    table.StartRow();
    table.AddItem("<b>" + label + "</b>");
    table.AddItemSpan(html, 1, 2);
    table.EndRow();
}

// Fills the row to three cells. With `skipped` 1 there is one empty cell, the buttons and one
// empty cell; with 2 the buttons come last. `skipped` must be from 0 to 2, or the row outgrows the
// table.
void TCounterForm::AddButtonRow(THTMLForm& table, int skipped,
                                std::initializer_list<const char*> buttons) {
    table.StartRow();
    for (int i = 0; i < skipped; ++i) table.AddItem("");
    table.StartItemAlign(THAlign::Right, TVAlign::Top);
    bool first = true;
    for (const char* button : buttons) {
        if (!first) table.Append(" ");
        table.AddButton(button);
        first = false;
    }
    table.EndItem();
    for (int i = skipped + 1; i < 3; ++i) table.AddItem("");
    table.EndRow();
}

void TCounterForm::AddToyNumberRow(THTMLForm& table, const std::string& number, bool focused,
                                   const std::string& message) {
    table.StartRow();
    table.AddItem(HTMLEscape(Program().vocabulary->Toy) + " number");
    table.StartItem();
    table.AddTextEntrySize("ToyNum", HTMLEscape(number), 10, 0, focused);
    table.Append(" ");
    table.AddSideButton("Find...");
    table.EndItem();
    table.AddItem(message);
    table.EndRow();
}

void TCounterForm::AddDateRow(THTMLForm& table, const std::string& caption,
                              const std::string& name, TDateTime date,
                              const std::string& message) {
    table.StartRow();
    table.AddItem(caption);
    table.StartItem();
    table.AddTextEntrySize(name, ShortDateOrEmpty(date), 10, 0);
    table.EndItem();
    table.AddItem(message);
    table.EndRow();
}

// An entry not yet typed gives no message, so a page opened for the first time does not start with
// an error.
std::string TCounterForm::BadNumberMessage(bool typed, const TToyNumber& number) {
    if (!typed || number.Valid()) return {};
    return ErrorBlock(HTMLEscape("Bad number - " + number.StatusMessage()));
}

std::string TCounterForm::ErrorBlock(const std::string& text) {
    THTMLSource block;
    block.AddTextWithStyle(text, 2);
    return block.GetText();
}

std::string TCounterForm::DateHintMessage(TDateTime date) {
    return date.IsZero() ? ErrorBlock("Please type a data in the format dd/mm/yyyy")
                         : std::string();
}

// The table is ended before it goes into the document, and the form is ended before the body that
// holds it.
void TCounterForm::EndFormPage(THTMLForm& table) {
    table.EndTable();
    Document.AddForm(table);
    Document.EndForm();
    EndPage();
}

// The new number replaces the previous one, so drawing another confirmation page makes the earlier
// page stale. Call it while the form is open, or the browser will not send the hidden field.
void TCounterForm::AddConfirmation() {
    ++FConfirmation;
    FConfirmationOpen = true;
    Document.AddHidden(ConfirmationField, std::to_string(FConfirmation));
}

// Suppose pages 3 and 4 were drawn: submitting 3 gives false and leaves 4 open, submitting 4 gives
// true, and submitting 4 again gives false. Call it once per submission, since success uses the
// number up.
bool TCounterForm::TakeConfirmation(const TFormFields& pairs) {
    if (!FConfirmationOpen || pairs.Value(ConfirmationField) != std::to_string(FConfirmation))
        return false;
    FConfirmationOpen = false;
    return true;
}

TDateTime TCounterForm::DateField(const TFormFields& pairs, const std::string& name) {
    TDateTime date;
    // Returns a fresh zero date rather than whatever the failed parse left in `date`;
    // DateHintMessage turns that zero into its hint.
    if (!ParseDateText(FormValue(name, pairs), date)) return TDateTime();
    return date;
}

}  // namespace playdex
