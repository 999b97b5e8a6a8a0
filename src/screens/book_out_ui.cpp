/*
 * Lends a toy to a member in two steps, entry and confirmation. ReadFields takes the typed values,
 * and Check tests toy, member and dates in that order, leaving messages by field name in Errors
 * and summaries for the confirmation page. BookOut works from the same stored values, so what was
 * confirmed is what gets booked. A toy that went out in the meantime sends the form back to its
 * entry step with the reason.
 */
#include "screens/book_out_ui.h"

#include <cmath>

#include "base/html_escape.h"
#include "base/logging.h"
#include "base/program.h"
#include "db/database.h"
#include "domain/circulation.h"
#include "domain/loan.h"
#include "domain/member.h"
#include "domain/toy.h"
#include "domain/user_notices.h"
#include "screens/find_dialogs.h"
#include "ui/error_pages.h"
#include "ui/navigation.h"
#include "ui/summary_html.h"

namespace playdex {

namespace {

int DaysOnLoan() {
    // Without a user configuration a loan lasts 14 days, so one made on day 45000 is due on 45014.
    return Program().userConfig ? Program().userConfig->DaysOnLoan : 14;
}

}  // namespace

TBookOutUI::TBookOutUI() {
    Borrowed = Today();
    DueBack = IncDay(Today(), DaysOnLoan());
}

bool TBookOutUI::InitFor(std::uint8_t, const std::string& data) {
    TMemNumber member;
    member.SetText(data);
    // The text is tried as a member number first, and what is not a valid one is taken as a toy
    // number. The other field stays untouched.
    if (member.Valid()) {
        Member = member;
    } else {
        Toy.SetUserText(data);
    }
    return true;
}

// Member and both dates are kept on purpose of no reset here, so after one booking the form is
// ready for the next toy of the same member.
void TBookOutUI::Clear() {
    State = EntryState;
    Toy.Clear();
    ToySummary.clear();
    MemberSummary.clear();
    HireCharge = Money{0, DefaultCurrencyCode()};
    Errors.clear();
}

void TBookOutUI::ReadFields(const TFormFields& pairs) {
    Toy.SetUserText(FormValue("ToyNum", pairs));
    Member.SetText(FormValue("MemNum", pairs));
    Borrowed = DateField(pairs, "Borrowed");
    DueBack = DateField(pairs, "DueBack");
}

bool TBookOutUI::CheckToy() {
    const TVocabulary& words = *Program().vocabulary;
    if (!Toy.Valid()) {
        Errors["ToyNum"] = "Please type a correct " + words.Toy + " number";
        return false;
    }
    TToy toy;
    if (!toy.Open(Toy)) {
        ToySummary.clear();
        Errors["ToyNum"] = "There is no " + words.Toy + " with this number";
        return false;
    }
    // Summary and charge are filled before the remaining refusals, so they describe the toy even
    // when it is turned down below.
    ToySummary = ToySummaryHTML(toy);
    HireCharge = StoredMoney(toy.HireCharge, toy.HireChargeCur);
    if (toy.WrittenOff) {
        Errors["ToyNum"] =
            "This " + words.Toy + " has been written off - you cannot book it out.";
        return false;
    }
    TLoan loan;
    // Here a successful Open is the refusal: it means a loan for this toy exists, and that loan
    // names the borrower.
    if (loan.Open(Toy.StoredText())) {
        Errors["ToyNum"] = "This " + words.Toy + " is already on loan to member " +
                           std::to_string(loan.MemNum);
        return false;
    }
    // An empty answer means no conflict. Otherwise it is the identifier that the link in the
    // message passes on as oid, which is why this message holds markup and the toy number in it is
    // escaped.
    const std::string reservation =
        FindConflictingReservation(Toy, Member.Number(), Borrowed, DueBack);
    if (!reservation.empty()) {
        Errors["ToyNum"] = "This " + words.Toy + " is <a href=\"reservation?stockItem=" +
                           HTMLEscape(Toy.UserText()) + "&oid=" + reservation +
                           "\">reserved</a> during this period ";
        return false;
    }
    return true;
}

bool TBookOutUI::CheckMember() {
    if (!Member.Valid()) {
        Errors["MemNum"] = "Please type a member number between 1 and 32767";
        return false;
    }
    TMember member;
    if (!member.OpenByNumber(Member)) {
        MemberSummary.clear();
        Errors["MemNum"] = "No member has this number";
        return false;
    }
    // Set before the test for having left, so the summary belongs to the member just opened even
    // when that member is refused.
    MemberSummary = MemberSummaryHTML(member);
    if (member.HasLeft()) {
        Errors["MemNum"] =
            "This " + Program().vocabulary->Member + " left on " + ShortDate(member.DateLeft);
        return false;
    }
    return true;
}

bool TBookOutUI::CheckDates() {
    // Zero dates are refused before the comparison, where a zero due date would look like one in
    // the distant past and bring up the wrong message.
    if (Borrowed.IsZero() || DueBack.IsZero()) {
        ShowUserMessage(TMessageKind::Warning, DateFormatErrorText());
        return false;
    }
    // Only whole days count and equal days pass: borrowed at 45000.7 and due on 45000 is accepted,
    // due on 44999 is not.
    if (std::floor(Borrowed.value) > std::floor(DueBack.value)) {
        ShowUserMessage(TMessageKind::Information,
                        "The date borrowed must be before the date due back.");
        return false;
    }
    return true;
}

bool TBookOutUI::Check() {
    Errors.clear();
    // The chain stops at the first refusal, so the user sees one problem at a time. With a wrong
    // toy and a wrong member, the member is reported only after the toy has been put right.
    return CheckToy() && CheckMember() && CheckDates();
}

void TBookOutUI::BookOut() {
    try {
        if (BookOutToy(Toy, Member.Number(), DueBack, Borrowed) ==
            TBookOutResult::AlreadyOnLoan) {
            // Booked out a moment ago, by this page submitted twice or by another window.
            State = EntryState;
            // Called for its message, not its answer: it finds the loan that got in first and
            // names its member in Errors for the entry page.
            CheckToy();
            GenerateDocument();
            return;
        }
    } catch (const std::exception& e) {
        Logger().error(e);
        ShowUserMessage(TMessageKind::Error, DatabaseErrorText("book out the toy"));
        WriteErrorPage(2, "Cannot book out the toy", Document, ExceptionText(e));
        // Returns without generating a page, which leaves the error page in the document.
        Clear();
        return;
    }
    const TMemNumber member = Member;
    Clear();
    Host().Navigation().GoToScreen(ScreenCode::MemberLoans, member.Text(), true);
    GenerateDocument();
}

void TBookOutUI::ProcessForm(const std::string& button, const TFormFields& pairs) {
    if (button == "Ok") {
        ReadFields(pairs);
        // A failed check does not move the form on; the page generated next carries the messages.
        if (Check()) State = ConfirmState;
        GenerateDocument();
    } else if (button == "Find..") {
        // Two dots find a member and three dots find a toy, so the button texts must keep
        // differing. The fields are read first, so that the other entries survive the search.
        ReadFields(pairs);
        FindMember(Host(), Member);
        GenerateDocument();
    } else if (button == "Find...") {
        ReadFields(pairs);
        FindToy(Host(), Toy);
        GenerateDocument();
    } else if (button == "Book Out") {
        // The state is tested before the confirmation is taken, and both must hold for a booking
        // to be made.
        if (State == ConfirmState && TakeConfirmation(pairs)) {
            BookOut();
        } else {
            // A confirmation page already acted on (submitted twice, or from Back).
            GenerateDocument();
        }
    } else if (button == "Cancel") {
        // Empties the toy and the messages and returns to the entry step; the member stays filled
        // in.
        Clear();
        GenerateDocument();
    } else {
        TUIForm::ProcessForm(button, pairs);
    }
}

void TBookOutUI::EntryPage() {
    const TVocabulary& words = *Program().vocabulary;
    StatusText = "Complete the booking out form and click Ok.";
    StartPage("Book out " + words.AToy() + " to a " + words.Member);
    // Gives the error block of a field, or an empty text when the field has no message. The
    // message goes in unescaped, so whoever adds to Errors must escape any typed text in it.
    auto error = [this](const char* field) {
        auto found = Errors.find(field);
        // The messages are the program's own; the reservation message holds a link.
        return found == Errors.end() ? std::string()
                                     : ErrorBlock(found->second);
    };
    // A number that is not valid is shown as an empty box, not as it was typed, and the empty box
    // then draws the focus below.
    const std::string toyText = Toy.Valid() ? Toy.UserText() : std::string();
    const std::string memberText = Member.Valid() ? Member.Text() : std::string();
    // The first empty number field has the focus, else the one that was refused.
    const bool focusToy = toyText.empty() || (!memberText.empty() && Errors.count("ToyNum"));
    // With the toy filled in and the member empty, the member gets the focus. With both filled in,
    // the refused one gets it, and with no refusal neither does.
    const bool focusMember = !focusToy && (memberText.empty() || Errors.count("MemNum"));

    Document.StartForm();
    THTMLForm table = NewTable(false);
    AddToyNumberRow(table, toyText, focusToy, error("ToyNum"));
    table.StartRow();
    table.AddItem(HTMLEscape(words.Member) + " number");
    table.StartItem();
    table.AddTextEntrySize("MemNum", memberText, 5, 0, focusMember);
    table.Append(" ");
    table.AddSideButton("Find..");
    table.EndItem();
    table.AddItem(error("MemNum"));
    table.EndRow();
    AddDateRow(table, "Date borrowed", "Borrowed", Borrowed);
    AddDateRow(table, "Date due back", "DueBack", DueBack);
    AddButtonRow(table, 1, {"Ok"});
    EndFormPage(table);
}

void TBookOutUI::ConfirmationPage() {
    const TVocabulary& words = *Program().vocabulary;
    StatusText = "Confirm or cancel the booking.";
    StartPage("Confirm booking out");
    Document.StartForm();
    // Puts in what TakeConfirmation looks for when Book Out comes back; without it the button
    // would only show the page again.
    AddConfirmation();
    THTMLForm table = NewTable(true);
    AddSummaryRow(table, HTMLEscape(words.Toy), ToySummary);
    AddSummaryRow(table, HTMLEscape(words.Member), MemberSummary);
    AddLabelRow(table, "Date borrowed", ShortDate(Borrowed), LongDateHTML(Borrowed));
    AddLabelRow(table, "Date due back", ShortDate(DueBack), LongDateHTML(DueBack));
    // The charge is the one CheckToy read from the toy; it is shown for information and is not
    // passed to the booking.
    AddLabelRow(table, "Hire charge", MoneyText(HireCharge));
    AddButtonRow(table, 2, {"Book Out", "Cancel"});
    EndFormPage(table);
}

}  // namespace playdex
