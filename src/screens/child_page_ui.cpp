/*
 * Shows, edits and creates one child, held as the page's Record and reached as a TChild through
 * Child(). A new child starts in Init, which needs a member before the record is filled; an
 * existing one is opened by its Oid in InitFor. ShowView and ShowEdit draw from the record, and
 * ReadForm writes the submitted fields back to it, collecting messages in FieldErrors. Text that
 * the record cannot hold, such as a malformed date, is kept in Typed for redrawing the form.
 */
#include "screens/child_page_ui.h"

#include <vector>

#include "base/comma_text.h"
#include "base/html_escape.h"
#include "base/text.h"
#include "domain/member_number.h"
#include "screens/find_dialogs.h"
#include "ui/navigation.h"
#include "ui/summary_html.h"
#include "ui/typed_values.h"

namespace playdex {

TViewChildUI::TViewChildUI() {
    Record = std::make_unique<TChild>();
}

// Codes other than CreateChild need no preparation here. A search that is given up, or that yields
// no valid member number, leaves the record untouched and marks the page Cancelled; the result is
// still true, so the outcome is told by State and not by the return value.
bool TViewChildUI::Init(std::uint8_t code) {
    if (code != ScreenCode::CreateChild) return true;
    TMemNumber member;
    if (!FindMember(Host(), member) || !member.Valid()) {
        State = TObjectState::Cancelled;
        return true;
    }
    TChild& child = Child();
    // Closed before the new values are set, so that the member number and today's date go into a
    // record no longer tied to an open row.
    child.Close();
    child.MemNum = member.Number();
    child.DateOfBirth = Today();
    State = TObjectState::New;
    return true;
}

// The data is ignored for CreateChild, since the member is asked for in Init; otherwise it is
// taken as an Oid once the blanks around it are trimmed.
bool TViewChildUI::InitFor(std::uint8_t code, const std::string& data) {
    if (code == ScreenCode::CreateChild) return Init(code);
    // Anything that is not the Oid of a child opens nothing: the page says there is no such
    // record.
    OpenOid(Trim(data));
    return true;
}

void TViewChildUI::ProcessForm(const std::string& button, const TFormFields& pairs) {
    // What a refused save kept belongs to that form only.
    if (button != "Save") Typed.clear();
    TUIObject::ProcessForm(button, pairs);
}

std::string TViewChildUI::RecordTitle() const {
    // Child() is not const, so this const method makes the cast itself.
    return "Child " + static_cast<const TChild&>(*Record).Name;
}

void TViewChildUI::BeforeTable() {
    Document.AddHeading(HTMLEscape(RecordTitle()), 2);
    StatusText = State == TObjectState::View ? "" : "Fill in the form and click [Save].";
}

void TViewChildUI::ShowView() {
    TChild& child = Child();
    const std::string member = std::to_string(child.MemNum);
    Document.StartForm();
    THTMLForm table;
    table.StartTable();

    table.StartRow();
    table.AddLabel("Member", true);
    table.AddItem("<a href=\"member://" + member + "\">" + member + "</a>");
    table.EndRow();

    table.StartRow();
    table.AddLabel("Name", true);
    table.AddItem(HTMLEscape(child.Name));
    table.EndRow();

    table.StartRow();
    table.AddLabel("Date of birth", true);
    std::string born = child.DateOfBirth.IsZero() ? "" : LongDateHTML(child.DateOfBirth);
    const int age = child.Age();
    // An age of 0 adds no line, so a baby in its first year shows the date alone.
    if (age > 0) born += "<br/>(" + std::to_string(age) + " years old)";
    table.AddItem(born);
    table.EndRow();

    table.StartRow();
    table.AddLabel("Sex", true);
    table.AddItem(HTMLEscape(SexLetter(child.Sex)));
    table.EndRow();

    table.StartRow();
    table.AddLabel("Notes", true);
    table.AddItem(HTMLEscapeLines(child.Notes));
    table.EndRow();

    // The switch is turned back on right after the button row, so that it covers no other part of
    // the table.
    table.PrintOff();
    table.AddButtonRow({"Edit", "Delete"}, 1, "<br><br>");
    table.PrintOn();

    table.EndTable();
    Document.AddForm(table);
    Document.EndForm();
}

void TViewChildUI::ShowEdit() {
    TChild& child = Child();
    Document.StartForm();
    THTMLForm form;
    form.StartTable();

    form.StartRow();
    form.AddLabel("Name", true);
    form.StartItem();
    // The box is as wide as the field up to 50: a width of 30 gives 30, a width of 80 gives 50,
    // and a width of 0 or less also gives 50. The field's own width is passed on unchanged as the
    // next argument.
    const int width = child.FieldWidth("Name");
    form.AddTextEntrySize("Name", HTMLEscape(EntryText("Name", child.Name)),
                          width > 0 && width < 50 ? width : 50, width, true);
    form.EndItem();
    form.EndRow();

    form.StartRow();
    form.AddLabel("Date of birth", true);
    form.StartItem();
    form.AddTextEntrySize(
        "DateOfBirth",
        HTMLEscape(EntryText("DateOfBirth",
                             child.DateOfBirth.IsZero() ? "" : ShortDate(child.DateOfBirth))),
        10, 10);
    form.EndItem();
    form.EndRow();

    form.StartRow();
    form.AddLabel("Sex", true);
    form.StartItem();
    form.AddComboBox("Sex", HTMLEscape(child.Sex), {SexMale, SexFemale, SexUnknown});
    form.EndItem();
    form.EndRow();

    form.StartRow();
    form.AddLabel("Notes", true);
    form.StartItem();
    form.AddMemoEntry("Notes", HTMLEscape(child.Notes), 5, 50);
    form.EndItem();
    form.EndRow();

    form.AddButtonRow({"Save", "Cancel"});

    form.EndTable();
    Document.AddForm(form);
    Document.EndForm();
    ShowFieldErrors();
}

// Checks all fields rather than stopping at the first error, so the person sees the messages
// together. The record is changed even when the result is false: sex and notes are always taken
// over, so a form drawn again from the record still has them. FieldErrors and Typed are emptied
// first, or the complaints of an earlier attempt would refuse a corrected form.
bool TViewChildUI::ReadForm(const TFormFields& pairs) {
    TChild& child = Child();
    FieldErrors.clear();
    Typed.clear();
    auto value = [&](const std::string& name) { return pairs.Value(name); };

    const std::string name = value("Name");
    if (Trim(name).empty()) {
        FieldErrors.push_back(NameMessage);
        // The blank name is kept in the record too, so the old name does not come back in the
        // entry.
        child.Name = name;
    } else {
        // Refused here rather than by the save.
        TakeText(pairs, "Name", "name", child.Name);
    }

    const std::string typedDate = value("DateOfBirth");
    TDateTime born;
    // A refused date leaves child.DateOfBirth as it was and puts the typed text in Typed. The
    // comparison is by day, so a child born today is accepted and one born tomorrow is not.
    if (!ParseDateText(typedDate, born)) {
        FieldErrors.push_back(DateMessage);
        Typed["DateOfBirth"] = typedDate;
    } else if (Today() < DateOf(born)) {
        FieldErrors.push_back(FutureDateMessage);
        Typed["DateOfBirth"] = typedDate;
    } else {
        child.DateOfBirth = born;
    }

    // Going through the letter and back gives the word form, which is what ShowEdit matches
    // against the choices of its combo box.
    child.Sex = SexWord(SexLetter(value("Sex")));
    child.Notes = value("Notes");
    return FieldErrors.empty();
}

// Without a valid member number there is no member page to open, and nothing is queued.
void TViewChildUI::AfterSave() {
    const TMemNumber member(Child().MemNum);
    if (member.Valid()) Host().Navigation().QueueScreen(ScreenCode::ViewMember, member.Text());
}

bool TViewChildUI::CanDelete(std::string&) {
    return true;
}

}  // namespace playdex
