/*
 * Moves the due date of a toy on loan in two steps. Ok reads the toy number and the date and runs
 * Check, which finds the loan and judges the date; if it passes, State becomes ConfirmState and
 * the document is drawn again. Re-Book then saves the loan through Rebook and goes on to the
 * member's loans. Loan and NewDate carry the data between the steps, so Check must have passed
 * before Rebook runs.
 */
#include "screens/rebook_ui.h"

#include <cmath>

#include "base/html_escape.h"
#include "base/logging.h"
#include "base/program.h"
#include "base/text.h"
#include "db/database.h"
#include "domain/toy.h"
#include "domain/user_notices.h"
#include "ui/error_pages.h"
#include "ui/navigation.h"
#include "ui/summary_html.h"

namespace playdex {

namespace {

// Drops the time of day, so that dates compare by day: 45000.25 and 45000.75 both give 45000.
double DayOf(TDateTime value) {
    return std::floor(value.value);
}

}  // namespace

TRebookUI::TRebookUI() {
    // Proposes today plus the configured loan period, or plus 14 days when no user config is
    // loaded.
    NewDate = IncDay(Today(), Program().userConfig ? Program().userConfig->DaysOnLoan : 14);
}

void TRebookUI::ReadFields(const TFormFields& pairs) {
    ReadToyNumber(pairs);
    NewDate = DateField(pairs, "NewDate");
}

bool TRebookUI::Check() {
    // Comes first because the date tests below read Loan.
    if (!FindLoan()) return false;
    TToy toy;
    ToySummary = toy.Open(Toy) ? ToySummaryHTML(toy) : std::string();
    if (NewDate.IsZero()) return false;  // the entry page shows the date hint
    // The day of borrowing itself is accepted, and so is a date before the old due date: a loan
    // can be shortened as well as extended.
    if (DayOf(NewDate) < DayOf(Loan.Borrowed)) {
        ShowUserMessage(TMessageKind::Information,
                        "This toy was borrowed on " + ShortDate(Loan.Borrowed) +
                            " - you cannot rebook it to a prior date.");
        return false;
    }
    if (DayOf(NewDate) == DayOf(Loan.DueBack)) {
        ShowUserMessage(TMessageKind::Information,
                        "The new due back date is the same as the old due back date.");
        return false;
    }
    return true;
}

void TRebookUI::Rebook() {
    const TDateTime oldDate = Loan.DueBack;
    bool saved = false;
    try {
        TTransaction transaction;
        Loan.DueBack = NewDate;
        saved = Loan.Save();
        if (saved) transaction.Commit();
    } catch (const std::exception& e) {
        Logger().error(e);
        // Commit can throw after Save has already set saved to true, so it is reset here.
        saved = false;
    }
    if (!saved) {
        // What the database holds, not the date that could not be saved.
        Loan.DueBack = oldDate;
        if (!Loan.Load()) Loan.Close();
        WriteErrorPage(2, "There was a database error whilst re-booking a toy.", Document);
        return;
    }
    // Taken before Clear, so the number does not depend on what Clear leaves in Loan.
    const int member = Loan.MemNum;
    Clear();
    Host().Navigation().GoToScreen(ScreenCode::MemberLoans, std::to_string(member), true);
    GenerateDocument();
}

void TRebookUI::ProcessForm(const std::string& button, const TFormFields& pairs) {
    if (button == "Ok") {
        ReadFields(pairs);
        if (Check()) State = ConfirmState;
        GenerateDocument();
    } else if (button == "Re-Book") {
        // State is tested first, so TakeConfirmation is not called outside the confirmation step.
        // Rebook leaves its own document, and drawing again here would overwrite its error page.
        if (State == ConfirmState && TakeConfirmation(pairs))
            Rebook();
        else
            GenerateDocument();  // a confirmation page already acted on
    } else if (button == "Find...") {
        FindToyAndShow(pairs);
    } else if (button == "Cancel") {
        Clear();
        GenerateDocument();
    } else {
        TUIForm::ProcessForm(button, pairs);
    }
}

void TRebookUI::EntryPage() {
    const TVocabulary& words = *Program().vocabulary;
    StatusText = "Type the number of the " + words.Toy + " to rebook and click Ok.";
    StartPage("Re-book " + words.AToy());
    Document.StartForm();
    THTMLForm table = NewTable(false);
    AddToyNumberRow(table, Toy.UserText(), true, BadNumberMessage(ToyTyped, Toy));
    AddDateRow(table, "New return date", "NewDate", NewDate, DateHintMessage(NewDate));
    AddButtonRow(table, 1, {"Ok"});
    EndFormPage(table);
}

void TRebookUI::ConfirmationPage() {
    const TVocabulary& words = *Program().vocabulary;
    StatusText.clear();
    StartPage("Confirm rebooking of " + words.Toy + " " + Toy.UserText());
    Document.StartForm();
    AddConfirmation();
    THTMLForm table = NewTable(true);
    AddSummaryRow(table, HTMLEscape(words.Toy), ToySummary);
    // Loan still holds the old date at this point; only Rebook changes it.
    AddLabelRow(table, "Date due back", ShortDate(Loan.DueBack),
                "(" + HTMLEscape(Loan.DueText()) + ")");
    AddLabelRow(table, "New return date", ShortDate(NewDate));
    AddButtonRow(table, 2, {"Re-Book", "Cancel"});
    EndFormPage(table);
}

}  // namespace playdex
