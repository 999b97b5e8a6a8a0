/*
 * Shows, creates and edits a fee payment together with the member it belongs to. Init and InitFor
 * choose between an empty new payment and a stored one, and ShowView or ShowEdit draws the page. A
 * submitted form goes through ProcessForm, which handles the choice of a member itself and leaves
 * other buttons to the base class. ReadForm checks the entries and fills the record. Refused or
 * unfinished entries wait in Typed so that the next drawing of the form can show them again.
 */
#include "screens/member_fee_ui.h"

#include "base/html_escape.h"
#include "base/program.h"
#include "base/text.h"
#include "domain/currency.h"
#include "domain/member_number.h"
#include "domain/money.h"
#include "html/html_builders.h"
#include "screens/find_dialogs.h"
#include "ui/summary_html.h"
#include "ui/typed_values.h"

namespace playdex {

namespace {

// The entries of the payment form, kept as typed when the form is drawn again.
const char* const FeeEntries[] = {"MemNum", "FeeAmount", "DateStart", "DateEnd", "Notes"};

}  // namespace

TMemberFeeUI::TMemberFeeUI() {
    Record = std::make_unique<TMemberFee>();
}

bool TMemberFeeUI::Init(std::uint8_t code) {
    if (code == ScreenCode::CreateFee) {
        // The payment, its member and the typed entries are all emptied, so nothing from a payment
        // shown earlier can slip into the new one.
        Fee().Close();
        FMember.Close();
        Typed.clear();
        State = TObjectState::New;
        return true;
    }
    return TUIObject::Init(code);
}

bool TMemberFeeUI::InitFor(std::uint8_t code, const std::string& data) {
    // A new payment has no Oid, so the data is ignored for this code.
    if (code == ScreenCode::CreateFee) return Init(code);
    // An Oid that opens no payment leaves the record empty: the page says there is no such one.
    if (OpenOid(Trim(data))) OpenMemberOfFee();
    return true;
}

void TMemberFeeUI::OpenMemberOfFee() {
    // Closing first means that a payment without a member, or one whose member cannot be opened,
    // never keeps the member of the payment before it.
    FMember.Close();
    if (Fee().MemberOid == NoMemberOid) return;
    FMember.Oid = Fee().MemberOid;
    if (!FMember.OpenOid()) FMember.Close();
}

// The member shown and the Oid stored in the payment are set together. Changing only one would
// show one member and save another.
void TMemberFeeUI::TakeMember(const TMember& member) {
    FMember = member;
    Fee().MemberOid = member.Oid;
}

std::string TMemberFeeUI::RecordTitle() const {
    return Program().vocabulary->Fee + " Payment";
}

void TMemberFeeUI::BeforeTable() {
    Document.Append(AppHeader(""));
}

void TMemberFeeUI::ShowView() {
    const TVocabulary& words = *Program().vocabulary;
    TMemberFee& fee = Fee();
    Document.AddHeading(HTMLEscape(words.Fee) + " Payment", 1);
    Document.StartForm();
    Document.AddRecordColumns(2);
    Document.StartTable();

    Document.StartRow();
    Document.AddLabel(HTMLEscape(words.Member), true);
    // A payment whose member has since been deleted shows an empty box.
    Document.AddItem(FMember.Exists ? MemberSummaryHTML(FMember) : std::string());
    Document.EndRow();

    Document.StartRow();
    Document.AddLabel("Amount", true);
    Document.AddItem(AmountText(fee.FeeAmount));
    Document.EndRow();

    Document.StartRow();
    Document.AddLabel("Start date of fee period", true);
    Document.AddItem(HTMLEscape(LongDate(fee.DateStart)));
    Document.EndRow();

    Document.StartRow();
    Document.AddLabel("End date of fee period", true);
    Document.AddItem(HTMLEscape(LongDate(fee.DateEnd)));
    Document.EndRow();

    Document.StartRow();
    Document.AddLabel("Notes", true);
    Document.AddItem(HTMLEscapeLines(fee.Notes));
    Document.EndRow();

    // The buttons stand between PrintOff and PrintOn, and the two calls must stay paired so that
    // what follows is not treated like the buttons.
    Document.PrintOff();
    Document.StartRow();
    Document.StartItemSpan(1, 4);
    Document.Append("<br/><br/>");
    Document.AddButton("Edit");
    Document.Append(" ");
    Document.AddButton("Delete");
    Document.EndItem();
    Document.EndRow();
    Document.PrintOn();

    Document.EndTable();
    Document.EndForm();
}

void TMemberFeeUI::ShowEdit() {
    const TVocabulary& words = *Program().vocabulary;
    TMemberFee& fee = Fee();
    const bool creating = State == TObjectState::New;
    Document.AddHeading((creating ? "Create " : "Edit ") + HTMLEscape(words.Fee) + " Payment", 1);
    Document.StartForm();
    Document.AddRecordColumns(2);
    Document.StartTable();

    Document.StartRow();
    Document.AddLabel(HTMLEscape(words.Member), true);
    Document.StartItem();
    // The member can be entered or chosen only while creating. For a stored payment the number is
    // plain text, in keeping with ReadForm, which reads it only for a new one.
    if (creating) {
        // The number comes from the chosen member, and is blank until the payment has one.
        const std::string number =
            fee.MemberOid != NoMemberOid && FMember.Exists ? FMember.Number.Text() : std::string();
        Document.AddTextEntrySize("MemNum", HTMLEscape(EntryText("MemNum", number)), 5, 5, true);
        Document.Append("&nbsp;");
        Document.AddSideButton(ChooseButton);
    } else {
        Document.Append(HTMLEscape(FMember.Number.Text()));
    }
    Document.EndItem();
    Document.EndRow();

    Document.StartRow();
    Document.AddLabel(HTMLEscape(words.Fee) + " Amount", true);
    Document.StartItem();
    Document.AddTextEntrySize("FeeAmount",
                              HTMLEscape(EntryText("FeeAmount", AmountText(fee.FeeAmount))), 10, 10,
                              !creating);
    Document.Append("&nbsp;");
    // A new payment is taken in the user's currency; a stored one shows the currency it has.
    const std::string currency =
        creating && fee.FeeAmountCur.empty() ? DefaultCurrencyCode() : fee.Fee().code;
    // The currency box has its own entry name, "Cur", which KeepTyped and ReadForm handle apart
    // from the other entries.
    Document.AddComboBox("Cur", HTMLEscape(EntryText("Cur", currency)), CurrencyCodes());
    Document.EndItem();
    Document.EndRow();

    Document.StartRow();
    Document.AddLabel("Start date of fee period", true);
    Document.StartItem();
    Document.AddTextEntrySize("DateStart",
                              HTMLEscape(EntryText("DateStart", ShortDate(fee.DateStart))), 10, 10);
    Document.EndItem();
    Document.EndRow();

    Document.StartRow();
    Document.AddLabel("End date of fee period", true);
    Document.StartItem();
    Document.AddTextEntrySize("DateEnd", HTMLEscape(EntryText("DateEnd", ShortDate(fee.DateEnd))),
                              10, 10);
    Document.EndItem();
    Document.EndRow();

    Document.StartRow();
    Document.AddLabel("Notes", true);
    Document.StartItem();
    Document.AddMemoEntry("Notes", HTMLEscape(EntryText("Notes", fee.Notes)), 5, 50);
    Document.EndItem();
    Document.EndRow();

    Document.StartRow();
    Document.StartItemSpan(1, 2);
    Document.AddButton("Save");
    Document.Append(" ");
    Document.AddButton("Cancel");
    Document.EndItem();
    Document.EndRow();

    // The messages collected by ReadForm are drawn in the same form as the entries they concern.
    AddFieldErrorsRow(Document, 3);

    Document.EndTable();
    Document.EndForm();
    // What was typed is shown once; the next save reads the entries afresh.
    Typed.clear();
}

void TMemberFeeUI::KeepTyped(const TFormFields& pairs) {
    // Entries missing from the submitted form are skipped, so they do not overwrite a kept value
    // with an empty one.
    for (const char* name : FeeEntries)
        if (pairs.Has(name)) Typed[name] = pairs.Value(name);
    if (pairs.Has("Cur")) Typed["Cur"] = KnownCurrencyCode(pairs.Value("Cur"));
}

void TMemberFeeUI::ChooseMember(const TFormFields& pairs) {
    // Saved before the search, because the form is drawn again afterwards and an amount or note
    // already typed would otherwise be lost.
    KeepTyped(pairs);
    TMemNumber number;
    number.SetText(pairs.Value("MemNum"));
    TMember member;
    // The member is opened only when the search succeeds. If either step fails, the payment keeps
    // the member it had and the typed number stays in its entry.
    if (FindMember(Host(), number) && member.OpenByNumber(number)) {
        TakeMember(member);
        // The typed number would otherwise stand in for the number of the member just chosen.
        Typed.erase("MemNum");
    }
    GenerateDocument();
}

void TMemberFeeUI::ProcessForm(const std::string& button, const TFormFields& pairs) {
    // The choice counts only for a new payment; in any other state the button goes to the base
    // class like the rest.
    if (button == ChooseButton && State == TObjectState::New) {
        ChooseMember(pairs);
        return;
    }
    TUIObject::ProcessForm(button, pairs);
}

// Checks every entry instead of stopping at the first bad one, so the user sees all messages at
// once. Good values go into the record even when another entry is refused; the result is true only
// when no error was recorded.
bool TMemberFeeUI::ReadForm(const TFormFields& pairs) {
    TMemberFee& fee = Fee();
    // Messages and entries from an earlier attempt go first, since the result depends on
    // FieldErrors being empty.
    FieldErrors.clear();
    Typed.clear();
    auto value = [&](const char* name) { return pairs.Value(name); };
    auto refuse = [&](const std::string& message, const char* entry) {
        RefuseEntry(entry, value(entry), message);
    };
    // Refused here, with the notes kept in their entry, rather than by the save.
    TakeText(pairs, "Notes", "Notes", fee.Notes);

    if (State == TObjectState::New) {
        const std::string typed = Trim(value("MemNum"));
        TMemNumber number;
        number.SetText(typed);
        TMember member;
        // Three outcomes: text that is no valid number, a number that opens a member, and a valid
        // number without a member, whose message repeats what was typed.
        if (!number.Valid())
            refuse(MemberMessage, "MemNum");
        else if (member.OpenByNumber(number))
            TakeMember(member);
        else
            refuse(NoMemberMessage + typed, "MemNum");
    }

    // At most three characters of the currency are used, and the resulting code also guides how
    // the amount is read.
    Money amount{0, KnownCurrencyCode(value("Cur").substr(0, 3))};
    // An amount that reads as zero is refused just like unreadable text, and the record keeps its
    // earlier amount and currency.
    if (!ParseMoney(Trim(value("FeeAmount")), amount.code, amount) || amount.amount == 0) {
        refuse(AmountMessage, "FeeAmount");
        // The message belongs to the amount entry, so the chosen currency has to be kept
        // separately for the form to show it again.
        Typed["Cur"] = amount.code;
    } else {
        fee.FeeAmount = amount.amount;
        fee.FeeAmountCur = amount.code;
    }

    TDateTime start, end;
    // Both dates are read before either is judged, so two bad dates give two messages.
    const bool startRead = ParseDateText(value("DateStart"), start);
    const bool endRead = ParseDateText(value("DateEnd"), end);
    if (!startRead) refuse(StartMessage, "DateStart");
    if (!endRead) refuse(EndMessage, "DateEnd");
    if (startRead && endRead) {
        // Equal days are accepted, giving a period of one day. From 5 May to 4 May is refused.
        if (DateOf(start) > DateOf(end)) {
            refuse(OrderMessage, "DateStart");
            // Only the start date is refused, so the end date is kept by hand; otherwise the form
            // would show the stored one beside the typed start.
            Typed["DateEnd"] = value("DateEnd");
        } else {
            // The two dates are stored together and without times, so the record never takes a new
            // start with an old end.
            fee.DateStart = DateOf(start);
            fee.DateEnd = DateOf(end);
        }
    }
    return FieldErrors.empty();
}

// Deleting a payment has no condition here, so the message is left as it was passed in.
bool TMemberFeeUI::CanDelete(std::string&) {
    return true;
}

}  // namespace playdex
