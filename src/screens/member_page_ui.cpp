/*
 * Shows, creates, edits and deletes one member. Init and InitFor either load the member into
 * Record, start a new one, or leave a message in FOpenError, which GenerateDocument then shows in
 * place of the record. TUIObject runs the record cycle and calls back here to draw the page, read
 * the form and delete. FieldErrors and Typed carry refused entries from TakeEntries and ReadForm
 * to the next drawing of the form, so they must be cleared before a form is read afresh.
 */
#include "screens/member_page_ui.h"

#include <functional>
#include <vector>

#include "base/html_escape.h"
#include "base/logging.h"
#include "base/program.h"
#include "base/status.h"
#include "base/text.h"
#include "domain/branches.h"
#include "domain/member_changes.h"
#include "domain/member_number.h"
#include "html/html_builders.h"
#include "screens/child_lists.h"
#include "screens/find_dialogs.h"
#include "screens/member_details_html.h"
#include "screens/member_gallery.h"
#include "ui/error_pages.h"
#include "ui/extra_field_html.h"
#include "ui/navigation.h"
#include "ui/screen_pages.h"
#include "ui/typed_values.h"

namespace playdex {

namespace {

// The member's text entries with the words their messages use.
struct TTextEntry {
    const char* name;
    const char* label;
    // A pointer to member, so that one loop in TakeEntries can fill the different text fields.
    std::string TMember::*value;
};

// Notes, dates, branch and number are missing here because TakeEntries and ReadForm treat them
// separately.
const TTextEntry TextEntries[] = {
    {"Title", "Title", &TMember::Title},
    {"FirstName", "First Name", &TMember::FirstName},
    {"LastName", "Last Name", &TMember::LastName},
    {"JobTitle", "Job Title", &TMember::JobTitle},
    {"Organisation", "Organisation", &TMember::Organisation},
    {"Address", "Address", &TMember::Address},
    {"Phone1", "Phone number", &TMember::Phone1},
    {"Phone2", "second Phone number", &TMember::Phone2},
};

bool IsOfferedBranch(const std::string& code) {
    for (const auto& offered : BranchCodes())
        if (offered == code) return true;
    return false;
}

}  // namespace

TViewMemberUI::TViewMemberUI() {
    // Member() and Heading cast Record to TMember, so it must hold one from the start.
    Record = std::make_unique<TMember>();
}

bool TViewMemberUI::Init(std::uint8_t code) {
    if (code == ScreenCode::CreateMember) {
        StartNewMember();
        return true;
    }
    TMemNumber number;
    // Leaving the search without a choice cancels the screen; it does not count as a failure, so
    // the result is still true.
    if (!FindMember(Host(), number)) {
        State = TObjectState::Cancelled;
        return true;
    }
    // A member that cannot be opened also gives true: the screen opens and shows the message as
    // its page.
    if (!Member().OpenByNumber(number))
        FOpenError = "Error when opening " + Program().vocabulary->Member + " \"" +
                     std::to_string(number.Number()) + "\".";
    return true;
}

bool TViewMemberUI::InitFor(std::uint8_t code, const std::string& data) {
    if (code == ScreenCode::CreateMember) return Init(code);
    // Blank data names no member, so Init asks for one through the search.
    if (Trim(data).empty()) return Init(code);
    TMemNumber number;
    number.SetText(data);
    if (!Member().OpenByNumber(number))
        FOpenError = "Error when opening trying to open " + Program().vocabulary->Member + " \"" +
                     data + "\".";
    return true;
}

void TViewMemberUI::StartNewMember() {
    TMember& member = Member();
    member.Close();
    const std::string& current = Host().CurrentBranch();
    // The branch has to be set before ProposeNumber, which looks for a free number in it. A
    // current branch that is not among the offered ones is replaced by "Base".
    member.Branch = BranchesInUse() && IsOfferedBranch(current) ? current : std::string("Base");
    State = TObjectState::New;
    ProposeNumber();
}

void TViewMemberUI::ProposeNumber() {
    TMember& member = Member();
    member.Number.SetNumber(NewMemberNumber(BranchesInUse() ? member.Branch : "Base"));
    // A number typed earlier would otherwise be kept beside the new proposal.
    Typed.erase("MemNum");
    if (!member.Number.Valid()) FieldErrors.push_back(NoFreeMemberNumberText());
}

// "loan" and "history" are the words of the links AddLoansRows draws; other words are left to the
// base class.
std::uint8_t TViewMemberUI::ClickAction(const std::string& word) {
    if (word == "loan") return ScreenCode::MemberLoans;
    if (word == "history") return ScreenCode::MemberHistory;
    return TUIObject::ClickAction(word);
}

bool TViewMemberUI::KeyPress(int key) {
    // Paging works only while a member is being viewed, so a key press cannot swap the record
    // under a form being filled in.
    if (State != TObjectState::View || !Record->Exists || !FOpenError.empty()) return false;
    if (key == KeyPageDown) return Move(true);
    if (key == KeyPageUp) return Move(false);
    return false;
}

bool TViewMemberUI::Move(bool next) {
    const int current = Member().Number.Number();
    const int other = next ? NextMemberNumber(current) : PreviousMemberNumber(current);
    // No neighbour in that direction: the record and its page stay as they are.
    if (other <= 0) return false;
    if (!Member().OpenByNumber(other)) {
        WriteErrorPage(1, next ? "Moving to the next member" : "Moving to the previous member",
                       Document);
        return true;
    }
    GenerateDocument();
    return true;
}

void TViewMemberUI::GenerateDocument() {
    if (!FOpenError.empty()) {
        WriteErrorPage(FOpenErrorLevel, FOpenError, Document);
        return;
    }
    TUIObject::GenerateDocument();
}

void TViewMemberUI::ProcessForm(const std::string& button, const TFormFields& pairs) {
    // The page on show is the error page, not a member form, so the record cycle of TUIObject is
    // bypassed.
    if (!FOpenError.empty()) {
        TMemoryUI::ProcessForm(button, pairs);
        return;
    }
    if (button == "Next" && State == TObjectState::New) {
        FieldErrors.clear();
        Typed.clear();
        // The entries are taken first, because the chosen branch decides the number and the rest
        // of the form must survive the redraw.
        TakeEntries(pairs);
        // Complaints about unfinished entries are dropped, as nothing is being saved yet. This
        // comes before ProposeNumber so that its message about having no free number is kept;
        // dates that did not parse stay in Typed.
        FieldErrors.clear();
        ProposeNumber();
        GenerateDocument();
        return;
    }
    // What was typed in a form left behind is not offered again.
    if (button == "Edit" || button == "Cancel") {
        Typed.clear();
        FieldErrors.clear();
    }
    // Reset before the base class runs, since DoDelete may set it during that call.
    FDeleteRefused = false;
    TUIObject::ProcessForm(button, pairs);
    // The refusal was shown in a message box: the member's page stays.
    if (FDeleteRefused) GenerateDocument();
}

std::string TViewMemberUI::Heading() const {
    const TVocabulary& words = *Program().vocabulary;
    // Cast by hand because this method is const. The text returned is not escaped; BeforeTable
    // does that when it puts it on the page.
    const std::string number = static_cast<const TMember&>(*Record).Number.Text();
    switch (State) {
        case TObjectState::Edit:
            return "Edit " + words.Member + " " + number;
        case TObjectState::New:
            return "Create " + words.Member;
        default:
            return "View " + words.Member + " " + number;
    }
}

std::string TViewMemberUI::RecordTitle() const {
    return Heading();
}

void TViewMemberUI::BeforeTable() {
    Document.Append(AppHeader(""));
    if (State == TObjectState::View)
        StatusText = "Use [PgUp] and [PgDn] to move between records.";
    else
        StatusText = "Fill in the form and click [Save].";
    Document.AddHeading(HTMLEscape(Heading()), 2);
}

void TViewMemberUI::AddLoansRows(THTMLTable& table) {
    const TVocabulary& words = *Program().vocabulary;
    const std::string number = HTMLEscape(Member().Number.Text());
    const TMemberGallery gallery = MemberGallery(Member().Number.Number());
    table.StartRow();
    table.StartItemCol(1, 5, "ccccff", TVAlign::Middle, THAlign::Left);
    table.Append("<b>");
    // A failed listing also has a count of 0, but then the number of toys out is unknown, so "No "
    // must not be claimed.
    if (gallery.count == 0 && !gallery.failed) table.Append("No ");
    table.Append(HTMLEscape(words.Toys) + " borrowed");
    table.Append("</b>");
    // The links up to the closing bracket are for the screen; the heading before them is still
    // printed.
    table.PrintOff();
    table.Append(" (");
    table.AddLink("bookout://" + number, "Book out");
    table.Append(" , ");
    table.AddLink("loan://" + number, "Loan sheet");
    table.Append(" , ");
    table.AddLink("history://" + number, "History");
    if (gallery.count > 0) {
        table.Append(" , ");
        // Explains the small picture that the gallery puts in each cell, so it appears only when
        // there are loans.
        table.AddImageSized("bookin.png", false, 16, 16);
        table.Append("&nbsp;Book in)");
    } else {
        table.Append(" )");
    }
    table.PrintOn();
    table.EndItem();
    table.EndRow();
    // Empty only when nothing is on loan; after a failure it holds the sentence saying so, which
    // gets its row.
    if (gallery.html.empty()) return;
    table.StartRow();
    table.AddItemSpan(gallery.html, 1, 5);
    table.EndRow();
}

void TViewMemberUI::ShowView() {
    TMember& member = Member();
    Document.StartForm();
    THTMLForm table;
    // The five columns here are what the spans of 5 in AddLoansRows cover.
    table.AddRecordColumns(5);
    table.StartTable();
    AddMemberDetailsRows(table, member, ChildrenOfMemberHTML(member.Number.Number()));

    table.PrintOff();
    table.AddButtonRow({"Edit", "Delete"}, 4, "", "&nbsp;");
    table.PrintOn();

    AddLoansRows(table);
    table.EndTable();
    Document.AddForm(table);
    Document.EndForm();
    Document.Append("<br/><br/>");
}

void TViewMemberUI::AddTextEntry(THTMLForm& form, const std::string& name,
                                 const std::string& value, int size) const {
    // The form field and the record's field share one name: it finds both the text to show and the
    // greatest width.
    form.AddTextEntrySize(name, HTMLEscape(EntryText(name, value)), size,
                          Record->FieldWidth(name));
}

void TViewMemberUI::ShowEdit() {
    const TVocabulary& words = *Program().vocabulary;
    TMember& member = Member();
    const bool creating = State == TObjectState::New;
    const bool branches = BranchesInUse();
    Document.StartForm();
    THTMLForm form;
    // Rows below add up to four columns: a label with a span of 3, or two pairs of label and
    // entry.
    form.AddRecordColumns(4);
    form.StartTable();

    form.StartRow();
    form.AddLabel("<b>Number</b>");
    form.StartItem();
    // The number can be typed only for a new member. Afterwards it is plain text, and ReadForm
    // does not read it either.
    if (creating)
        form.AddTextEntrySize("MemNum", HTMLEscape(EntryText("MemNum", member.Number.Text())), 5,
                              5, true);
    else
        form.Append(HTMLEscape(member.Number.Text()));
    form.EndItem();
    if (branches) {
        form.AddItem("<b>" + HTMLEscape(words.Branch) + " </b>");
        form.StartItem();
        form.AddComboBox("Branch", HTMLEscape(member.Branch), HTMLEscapeAll(BranchCodes()));
        // "Next" is handled in ProcessForm, which proposes a number for the chosen branch without
        // saving.
        if (creating) {
            form.Append("&nbsp;");
            form.AddButton("Next");
        }
        form.EndItem();
    } else if (creating) {
        form.AddItemSpan("<small>(This is next free number but you can change it)</small>", 1, 2);
    } else {
        form.AddItemSpan("", 1, 2);
    }
    form.EndRow();
    if (creating && branches) {
        form.StartRow();
        form.AddItem("");
        form.AddItemSpan(
            "<small>(Choose the branch to join and then click [Next] to find the next free "
            "number in that branch)</small>",
            1, 3);
        form.EndRow();
    }

    // A label and one cell across the three columns after it.
    auto wideRow = [&form](const std::string& label, const std::function<void()>& fill) {
        form.StartRow();
        form.AddLabel(label);
        form.StartItemSpan(1, 3);
        // Runs between opening and closing the cell, so whatever it adds to the form lands inside
        // that cell.
        fill();
        form.EndItem();
        form.EndRow();
    };
    wideRow("Name", [&] {
        AddTextEntry(form, "Title", member.Title, 5);
        form.Append("&nbsp;");
        AddTextEntry(form, "FirstName", member.FirstName, 20);
        form.Append("&nbsp;");
        AddTextEntry(form, "LastName", member.LastName, 20);
    });
    wideRow("Job Title", [&] { AddTextEntry(form, "JobTitle", member.JobTitle, 50); });
    wideRow("Organisation", [&] {
        AddTextEntry(form, "Organisation", member.Organisation, 50);
        form.Append("<br/>List " + HTMLEscape(words.Member) + " as organisation ");
        form.AddCheckBox("ListByOrg", member.ListByOrg);
    });
    wideRow("Address", [&] {
        form.AddMemoEntry("Address", HTMLEscape(EntryText("Address", member.Address)), 5, 50);
    });
    wideRow("Phone Numbers", [&] {
        AddTextEntry(form, "Phone1", member.Phone1, 30);
        form.Append("<br/>");
        AddTextEntry(form, "Phone2", member.Phone2, 30);
    });
    wideRow("Notes", [&] {
        form.AddMemoEntry("Notes", HTMLEscape(EntryText("Notes", MemberNotes(member))), 4, 50);
    });

    form.StartRow();
    form.AddLabel("<b>Date joined</b>");
    form.StartItem();
    form.AddTextEntrySize("Joined", HTMLEscape(EntryText("Joined", ShortDate(member.Joined))), 10,
                          10);
    form.EndItem();
    // A new member has no leaving date to enter. The hidden empty field is read by TakeEntries as
    // "not left", and the empty cell after it completes the four columns.
    if (creating) {
        form.StartItem();
        form.AddHidden("DateLeft", "");
        form.EndItem();
        form.AddItem("");
    } else {
        form.AddLabel("<b>Date left</b>");
        form.StartItem();
        // Without a leaving date the entry stays blank, which TakeEntries reads back as no date.
        const std::string left = member.HasLeft() ? ShortDate(member.DateLeft) : std::string();
        form.AddTextEntrySize("DateLeft", HTMLEscape(EntryText("DateLeft", left)), 10, 10);
        form.EndItem();
    }
    form.EndRow();

    // Uses the same "Member" key as ExtraFieldsFromForm in TakeEntries, so that the extra fields
    // drawn are the ones read back.
    ExtraFieldEditHTML("Member", member, form);

    form.StartRow();
    form.AddItem("");
    form.StartItemSpan(1, 3);
    form.AddButton("Save");
    form.Append(" ");
    form.AddButton("Cancel");
    if (!FieldErrors.empty()) form.Append(FieldErrorsHTML());
    form.EndItem();
    form.EndRow();
    form.EndTable();
    Document.AddForm(form);
    Document.EndForm();
}

// Writes what it can straight into the member, even if other entries are refused. Refused dates
// leave the member's old value alone and go into Typed as they were entered. Messages are added to
// FieldErrors, which the caller clears beforehand.
void TViewMemberUI::TakeEntries(const TFormFields& pairs) {
    TMember& member = Member();
    auto value = [&](const std::string& name) { return pairs.Value(name); };
    // Texts too long for their columns are refused here rather than by the save.
    for (const TTextEntry& entry : TextEntries)
        TakeText(pairs, entry.name, entry.label, member.*entry.value);
    // Browsers send nothing for an unticked box, so anything other than "on" means no.
    member.ListByOrg = value("ListByOrg") == "on";
    // A branch that is not offered is ignored and the member keeps the one it had.
    if (BranchesInUse() && IsOfferedBranch(value("Branch"))) member.Branch = value("Branch");
    SetMemberNotes(member, value("Notes"));

    TDateTime date;
    if (ParseDateText(Trim(value("Joined")), date)) {
        member.Joined = date;
    } else {
        FieldErrors.push_back("Date Joined must be dd/mm/yyyy");
        Typed["Joined"] = value("Joined");
    }
    const std::string left = Trim(value("DateLeft"));
    // Clearing the entry removes the leaving date, which makes the member a current one again.
    if (left.empty()) {
        member.DateLeft = TDateTime();
    } else if (ParseDateText(left, date)) {
        member.DateLeft = date;
    } else {
        FieldErrors.push_back("Date Left must be dd/mm/yyyy");
        Typed["DateLeft"] = value("DateLeft");
    }
    // Only kept here, not checked: "Next" discards it for a new proposal, while ReadForm validates
    // it before a save.
    if (State == TObjectState::New) Typed["MemNum"] = value("MemNum");
    for (const auto& refused : ExtraFieldsFromForm(pairs, "Member", member))
        FieldErrors.push_back(refused);
}

bool TViewMemberUI::ReadForm(const TFormFields& pairs) {
    const TVocabulary& words = *Program().vocabulary;
    TMember& member = Member();
    FieldErrors.clear();
    Typed.clear();
    TakeEntries(pairs);
    // Compared only if both dates were understood; otherwise the member still holds an older date
    // the user did not type. Leaving on the day of joining is accepted.
    if (!Typed.count("Joined") && !Typed.count("DateLeft") && member.HasLeft() &&
        DateOf(member.DateLeft) < DateOf(member.Joined))
        FieldErrors.push_back("A member cannot leave before the date they joined.");
    if (Trim(member.DisplayName()).empty() && Trim(member.Organisation).empty())
        FieldErrors.push_back("The " + words.Member + " must have a Name or be an Organisation");
    if (State == TObjectState::New) {
        TMemNumber number;
        // TakeEntries has just stored this entry, as the state is New.
        number.SetText(Typed["MemNum"]);
        // A separate record does the lookup, so that finding another member under this number does
        // not overwrite the one being entered.
        TMember other;
        if (!number.Valid())
            FieldErrors.push_back(TMemNumber::RangeMessage());
        else if (other.OpenByNumber(number))
            FieldErrors.push_back("Another " + words.Member + " already has number " +
                                  number.Text() + ". Choose another.");
        else
            member.Number = number;
    }
    // After an error the typed texts are kept for drawing the form again; once all is accepted the
    // member itself holds the values.
    if (FieldErrors.empty()) Typed.clear();
    return FieldErrors.empty();
}

// Called before the deletion and again by DoDelete, which wants the reason for its message.
bool TViewMemberUI::CanDelete(std::string& reason) {
    const TVocabulary& words = *Program().vocabulary;
    if (!Record->Exists) {
        reason = "There is no " + words.Member + " to delete.";
        return false;
    }
    if (MemberLoanCount(Member().Number.Number()) > 0) {
        reason = "You cannot delete this " + words.Member + " because they have toys on loan.";
        return false;
    }
    return true;
}

bool TViewMemberUI::DoDelete() {
    try {
        // A result other than Deleted means the member was refused, which is explained to the user
        // below; an exception is logged and returns false without setting FDeleteRefused.
        if (DeleteMember(Member()) == TMemberDeletion::Deleted) return true;
    } catch (const std::exception& e) {
        Logger().error(e);
        return false;
    }
    // Lent since the page was shown: refused as before the question.
    std::string reason;
    CanDelete(reason);
    Host().App().ShowMessage(TMessageKind::Information, reason);
    // Tells ProcessForm to draw the member's page again once the base class has returned.
    FDeleteRefused = true;
    return false;
}

}  // namespace playdex
