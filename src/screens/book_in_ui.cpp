/*
 * Takes one toy back in two steps, entry and confirmation, with State telling which one the form
 * is in. Check finds the loan, loads the shared fine rule with its dates and hire charge, and
 * leaves the summary, branch and proposed fine in the form. The confirmation page and BookIn both
 * read that prepared state, so Check has to succeed first. BookIn then makes the booking and goes
 * on to the member's loans, or back to a form page when the booking is refused.
 */
#include "screens/book_in_ui.h"

#include <cmath>

#include "base/html_escape.h"
#include "base/logging.h"
#include "base/program.h"
#include "base/text.h"
#include "db/database.h"
#include "domain/circulation.h"
#include "domain/fines.h"
#include "domain/toy.h"
#include "domain/user_notices.h"
#include "ui/error_pages.h"
#include "ui/navigation.h"
#include "ui/summary_html.h"

namespace playdex {

namespace {

std::string BorrowedBeforeText(const TLoan& loan) {
    return "This toy was borrowed on " + ShortDate(loan.Borrowed) +
           " - you cannot book it in to a prior date.";
}

}  // namespace

TBookInUI::TBookInUI() {
    Returned = Today();
    FineCollected = Money{0, DefaultCurrencyCode()};
    HireCharge = FineCollected;
}

// Returned is left alone, so a date typed for one toy is still there for the next.
void TBookInUI::Clear() {
    TLoanForm::Clear();
    Branch.clear();
    FineCollected = Money{0, DefaultCurrencyCode()};
    HireCharge = FineCollected;
    FineError.clear();
}

void TBookInUI::ReadFields(const TFormFields& pairs) {
    ReadToyNumber(pairs);
    Returned = DateField(pairs, "Returned");
}

bool TBookInUI::Check() {
    // Everything below works on Loan, so without one there is nothing to check.
    if (!FindLoan()) return false;
    // This is a reference to the rule itself, not a copy. FineShown and the confirmation page ask
    // the same object later and depend on the values set here.
    TFine& fine = FineRule();
    fine.AsOf = Returned.IsZero() ? Today() : Returned;
    // Set to zero first, so that a toy that cannot be opened does not inherit the charge of the
    // one before.
    fine.HireCharge = 0;
    fine.SetDueBack(Loan.DueBack);
    TToy toy;
    if (toy.Open(Toy)) {
        ToySummary = ToySummaryHTML(toy);
        Branch = toy.Branch;
        HireCharge = StoredMoney(toy.HireCharge, toy.HireChargeCur);
        // The charge must be in the rule before Amount is asked for, and the amount becomes the
        // proposed value of the fine field.
        fine.HireCharge = toy.HireCharge;
        FineCollected = Money{fine.Amount(), DefaultCurrencyCode()};
    } else {
        ToySummary.clear();
        Branch.clear();
    }
    // Refused only here, after the toy's details are filled in; until then today's date stands in
    // for the missing one in the rule.
    if (Returned.IsZero()) {
        ShowUserMessage(TMessageKind::Warning, DateFormatErrorText());
        return false;
    }
    // Whole days are compared. A loan made at 45000.6 and returned at 45000.0 falls on one day and
    // passes; 44999 is refused.
    if (std::floor(Returned.value) < std::floor(Loan.Borrowed.value)) {
        ShowUserMessage(TMessageKind::Information, BorrowedBeforeText(Loan));
        return false;
    }
    return true;
}

// A toy due on day 45010 and returned at 45010.4 is not late; from 45011 it is. The page and
// BookIn share this test, so the fine is read from the form just when its field was shown.
bool TBookInUI::FineShown() const {
    return FineRule().FinesInUse() &&
           std::floor(Returned.value) > std::floor(Loan.DueBack.value);
}

void TBookInUI::BookIn(const TFormFields& pairs) {
    Money fine{0, DefaultCurrencyCode()};
    if (FineShown()) {
        const std::string typed = Trim(FormValue("FineCollected", pairs));
        Money read = fine;
        // An empty field leaves the fine at zero. Any other text must be an amount of zero or
        // more, otherwise nothing is booked.
        if (!typed.empty() && (!ParseMoney(typed, fine.code, read) || read.amount < 0)) {
            FineError = "Please type the amount collected from the " +
                        Program().vocabulary->Member;
            // State is still ConfirmState, so the user gets the confirmation again with the
            // request beside the field.
            GenerateDocument();
            return;
        }
        fine = read;
    }
    FineError.clear();
    // Copied before the booking and before Clear, because the screen shown at the end needs the
    // member whatever those leave in Loan.
    const int member = Loan.MemNum;
    TBookInResult result;
    try {
        result = BookInLoan(Loan, fine, Branch, Returned);
    } catch (const std::exception& e) {
        Logger().error(e);
        WriteErrorPage(2, "Cannot book in a toy.", Document, ExceptionText(e));
        // The form is emptied but no page is generated, as the error page already fills the
        // document.
        Clear();
        return;
    }
    switch (result) {
        case TBookInResult::LoanGone:
            ShowUserMessage(TMessageKind::Information, NotOnLoanText());
            Clear();
            GenerateDocument();
            return;
        // The entries are kept and the form returns to its first step, so that the date can be
        // corrected.
        case TBookInResult::BeforeBorrowed:
            ShowUserMessage(TMessageKind::Information, BorrowedBeforeText(Loan));
            State = EntryState;
            GenerateDocument();
            return;
        // These three results all lead to the member's loans, where the user sees what is still
        // out.
        case TBookInResult::BookedIn:
        case TBookInResult::BookedInNoHistory:
        case TBookInResult::KeptOnLoan:
            break;
    }
    Clear();
    Host().Navigation().GoToScreen(ScreenCode::MemberLoans, std::to_string(member), true);
    GenerateDocument();
}

void TBookInUI::ProcessForm(const std::string& button, const TFormFields& pairs) {
    if (button == "Ok" && State == EntryState) {
        ReadFields(pairs);
        if (Check()) State = ConfirmState;
        GenerateDocument();
    } else if (button == "Book In") {
        // The state is tested first, so a confirmation is not taken while the form is in its entry
        // step.
        if (State == ConfirmState && TakeConfirmation(pairs))
            BookIn(pairs);
        else
            GenerateDocument();  // a confirmation page already acted on
    } else if (button == "Find...") {
        FindToyAndShow(pairs);
    } else if (button == "Cancel" && State == ConfirmState) {
        // Cancel on the entry page does not come here; the base form deals with it.
        Clear();
        GenerateDocument();
    } else {
        TUIForm::ProcessForm(button, pairs);
    }
}

void TBookInUI::EntryPage() {
    const TVocabulary& words = *Program().vocabulary;
    StatusText = "Type the number of the " + words.Toy + " to book in and click Ok.";
    StartPage("Book in " + words.AToy());
    Document.StartForm();
    THTMLForm table = NewTable(false);
    AddToyNumberRow(table, Toy.UserText(), true, BadNumberMessage(ToyTyped, Toy));
    AddDateRow(table, "Date returned", "Returned", Returned, DateHintMessage(Returned));
    AddButtonRow(table, 1, {"Ok", "Cancel"});
    EndFormPage(table);
}

void TBookInUI::ConfirmationPage() {
    const TVocabulary& words = *Program().vocabulary;
    StatusText.clear();
    StartPage("Confirm booking in of " + words.Toy + " " + Toy.UserText());
    Document.StartForm();
    AddConfirmation();
    THTMLForm table = NewTable(true);
    AddSummaryRow(table, HTMLEscape(words.Toy), ToySummary);
    AddLabelRow(table, HTMLEscape(words.Member), std::to_string(Loan.MemNum));
    AddLabelRow(table, "Date due back", ShortDate(Loan.DueBack),
                "(" + HTMLEscape(Loan.DueText()) + ")");
    AddLabelRow(table, "Date returned", ShortDate(Returned));
    AddLabelRow(table, "Hire charge", MoneyText(HireCharge));
    if (FineShown()) {
        // Two amounts are shown: the fine due, as the rule works it out now, and the fine
        // collected, which starts at Check's proposal and can be changed.
        const TFine& rule = FineRule();
        AddLabelRow(table, "Fine due", HTMLEscape(CurrencyText(rule.Amount(), DefaultCurrencyCode())),
                    "(" + HTMLEscape(rule.Explanation()) + ")");
        // A negative fine of the settings cannot be collected: its text asks for the amount.
        const bool negative = FineCollected.amount < 0;
        table.StartRow();
        table.AddItem("<b>Fine collected from " + HTMLEscape(words.Member) + "</b>");
        table.StartItem();
        table.AddTextEntrySize("FineCollected",
                               HTMLEscape(negative ? rule.FineText() : MoneyText(FineCollected)),
                               6, 0, true);
        table.EndItem();
        table.StartItem();
        // FineError acts only as a flag here, since the wording is put together again. A negative
        // proposal shows the request at once, before anything was typed.
        if (negative || !FineError.empty())
            table.AddTextWithStyle(
                HTMLEscape("Please type the amount collected from the " + words.Member), 2);
        table.EndItem();
        table.EndRow();
    }
    AddButtonRow(table, 2, {"Book In", "Cancel"});
    EndFormPage(table);
}

}  // namespace playdex
