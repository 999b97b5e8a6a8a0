/*
 * Edits the visits of one day in two steps: a form asks for date and branch, then a page lists the
 * members with a tick box each. CheckInput turns the form into Date, Branch and MarkBorrowers,
 * Execute builds the member page from them, and Apply compares the boxes sent back with the state
 * they were drawn from. Date and Branch must stay unchanged between Execute and Apply, since the
 * page itself does not carry them. Valid tells ProcessForm which of the two pages a button belongs
 * to.
 */
#include "screens/visit_editor_ui.h"

#include <cctype>

#include "base/logging.h"
#include "base/program.h"
#include "base/status.h"
#include "db/database.h"
#include "db/statement.h"
#include "domain/branches.h"
#include "domain/categories.h"
#include "domain/user_notices.h"
#include "domain/visit.h"
#include "html/html_text.h"
#include "ui/error_pages.h"
#include "ui/screen_pages.h"
#include "ui/summary_html.h"
#include "ui/typed_values.h"

namespace playdex {

namespace {

// The member number after the leading letter of a field name ("H12" -> 12); 0 when there is none.
int MemberOfField(const std::string& name) {
    // One letter and at most six digits are accepted, so std::stoi cannot overflow: "H123456"
    // gives 123456, while "H1234567" and "H12x" give 0, which Apply skips.
    if (name.size() < 2 || name.size() > 7) return 0;
    for (std::size_t i = 1; i < name.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return 0;
    return std::stoi(name.substr(1));
}

}  // namespace

TEditVisitUI::TEditVisitUI() {
    const TVocabulary& words = *Program().vocabulary;
    Date = Today();
    Input.Title = "Edit visits";
    Input.AddV(DateField, "", TUserInput::DateKind, ShortDate(Date));
    const int mark = Input.Add(MarkField, "Yes,No", "Yes");
    Input.SetCaption(mark, "Mark members who have<br>borrowed a " + words.Toy + " with a visit");
    Input.Hint =
        "Type the date on which you want to edit the visits.  You can choose a branch or by "
        "default use the main branch.  Click [Ok] and you will see a a list of members at that "
        "branch, and a checkbox recording if they visited or not.  You can change the checkboxes "
        "and click [Save].<br/>You can ask Playdex to guess some of the visits based on toys "
        "borrowed that day but you will still have to enter members who just visited or only "
        "returned " +
        words.AToy() + ".";
    // Comes after the fields are added, so that there is something to restore into, and before the
    // date is set again, so that a remembered day cannot replace today.
    Recall();
    // The day is never remembered: the editor always starts at today.
    Input.SetValue(Input.IndexOf(DateField), ShortDate(Date));
}

// Called from Init rather than the constructor because it reads the current branch from Host().
// The flag keeps a second Init from adding the branch list twice.
void TEditVisitUI::AddBranchField() {
    if (FBranchAdded) return;
    FBranchAdded = true;
    if (BranchesInUse()) {
        Branch = Host().CurrentBranch().empty() ? "Base" : Host().CurrentBranch();
        Input.AddBranchList(true, Host().CurrentBranch());
    }
}

bool TEditVisitUI::Init(std::uint8_t) {
    AddBranchField();
    return true;
}

bool TEditVisitUI::InitFor(std::uint8_t code, const std::string&) {
    return Init(code);
}

std::uint8_t TEditVisitUI::ClickAction(const std::string& word) {
    if (word == "member") return ScreenCode::MemberLoans;
    return TUIInput::ClickAction(word);
}

bool TEditVisitUI::CheckInput() {
    const int dateField = Input.IndexOf(DateField);
    if (!ParseDateText(Input.Value(dateField), Date)) {
        Input.SetError(dateField, DateMessage);
        return false;
    }
    // Drops any time of day, so that the day's bounds in Execute and the date of new visits start
    // at midnight.
    Date = DateOf(Date);
    MarkBorrowers = Input.Value(Input.IndexOf(MarkField)) == "Yes";
    if (BranchesInUse()) {
        // Only the first four characters of the chosen entry are kept, as the branch code. An
        // empty choice means every member.
        Branch = Input.Value(Input.IndexOf(Program().vocabulary->Branch)).substr(0, 4);
        if (Branch.empty()) Branch = std::string(AllMarker);
    } else {
        // Without branches every member is listed.
        Branch = std::string(AllMarker);
    }
    return true;
}

bool TEditVisitUI::Execute() {
    const TVocabulary& words = *Program().vocabulary;
    std::string title = "Visits for " + LongDate(Date);
    if (Branch != AllMarker) title += " at branch \"" + Branch + "\"";

    TApp& app = Host().App();
    ShowWaitPage(Host());
    TBusyCursor busy(&app);
    app.SetStatus("Checking visit database");

    THTMLForm table;
    table.StartTable();
    table.AddColumn(HTMLEscape(words.Member), THAlign::Right);
    table.AddColumn("Name", THAlign::Left);
    table.AddColumn("Visited", THAlign::Right);
    table.AddColumn("Borrowed a " + HTMLEscape(words.Toy) + "<br>on that day", THAlign::Left);
    table.AddHeadings();
    int rows = 0;
    try {
        // The bounds are the chosen day and the day after, so 5 March is sent as 5 March and 6
        // March, which leaves room for visits stored with a time. A null branch stands for every
        // member.
        TQueryPtr members = OpenRegisteredQueryWithParameters(
            "#VISITEDITOR_3", {TSqlValue::Date(Date), TSqlValue::Date(IncDay(Date)),
                               Branch == AllMarker ? TSqlValue::Null() : TSqlValue(Branch)});
        app.StartProgress(0, static_cast<int>(members->RecordCount()));
        for (members->First(); !members->Eof(); members->Next(), ++rows) {
            const std::string number = std::to_string(members->FieldByName("MemNum").AsInteger());
            const bool visited = !members->FieldByName("VisitOid").IsNull();
            const bool borrowed = members->FieldByName("BorrowedThatDay").AsInteger() != 0;
            table.StartRow();
            table.AddItem(number);
            table.AddItem(HTMLEscape(members->FieldByName("Name").AsString()));
            table.StartItem();
            // The hidden H field records whether a visit was stored when the page was drawn. It is
            // needed because a browser sends nothing for an unticked box: without it, Apply could
            // not tell a removed tick from a member who was never listed.
            table.AddHidden("H" + number, visited ? "on" : "off");
            // A borrower without a visit is ticked here while the H field stays "off". If member
            // 12 borrowed that day, the page holds H12 "off" and V12 ticked, so a plain Save
            // records the visit even if nobody touches the box.
            table.AddCheckBox("V" + number, visited || (MarkBorrowers && borrowed));
            table.EndItem();
            table.AddItem(borrowed ? "<a href=\"member://" + number + "\">Yes</a>" : "");
            table.EndRow();
            app.StepProgressByOne();
        }
    } catch (const std::exception& e) {
        Logger().error(e);
        // No member page exists after a failure, so Save and Cancel must not be taken as belonging
        // to one.
        Valid = false;
        WriteExceptionPage("Checking visit database", e, Document);
        return false;
    }
    table.StartRow();
    // The span of four matches the four columns added above and has to change with them.
    table.Append("<td align=\"RIGHT\" colspan=\"4\">");
    table.AddButton("Save");
    table.Append("&nbsp;");
    table.AddButton("Cancel");
    table.Append("</td>");
    table.EndRow();
    table.EndTable();

    Document.Clear();
    Document.Append("<html>");
    Document.AddHead(HTMLEscape(title));
    Document.Append("<BODY>");
    Document.Append(AppHeader(""));
    Document.AddHeading(HTMLEscape(title), 2);
    Document.StartForm();
    Document.AddTable(table);
    Document.EndForm();
    Document.Append("</BODY>");
    Document.Append("</html>");
    StatusText = std::to_string(rows) + (rows == 1 ? " " + words.Member : " " + words.Members);
    return true;
}

void TEditVisitUI::ProcessForm(const std::string& button, const TFormFields& pairs) {
    // Save and Cancel are handled here only while the member page is valid; other buttons, and
    // these two on the form, go to the base class.
    if (Valid && (button == "Save" || button == "Cancel")) {
        if (button == "Save") Apply(pairs);
        // Cleared for Cancel as well as Save, so the same member page cannot be applied a second
        // time.
        Valid = false;
        ShowInputPage();
        return;
    }
    TUIInput::ProcessForm(button, pairs);
}

// Walks the H fields, one for each listed member, and looks up the V field with the same number.
// Only differences are written: H12 "off" with V12 "on" makes a visit, H12 "on" without V12
// deletes one, and equal states are skipped.
void TEditVisitUI::Apply(const TFormFields& pairs) {
    LastSave = {};
    // Branch also holds the marker when branches are not in use, so visits are stored at Base in
    // that case too.
    const std::string branch = Branch == AllMarker ? std::string("Base") : Branch;
    for (const auto& [name, value] : pairs.Pairs()) {
        if (name.empty() || (name[0] != 'H' && name[0] != 'h')) continue;
        const int member = MemberOfField(name);
        if (member <= 0) continue;
        const bool had = value == "on";
        const bool ticked = pairs.Value("V" + std::to_string(member)) == "on";
        if (had == ticked) continue;
        // The try block sits inside the loop so that one member's failure is counted and logged
        // while the remaining members are still saved.
        try {
            TVisit visit;
            if (ticked) {
                // The visit may have been recorded since the page was drawn. Checking again avoids
                // a duplicate, and the member is then not counted. The delete branch likewise
                // passes over a visit that is already gone.
                if (visit.OpenOnDay(member, Date)) continue;
                visit.Close();
                visit.MemNum = member;
                visit.VisitDate = Date;
                visit.Branch = branch;
                // A false result is turned into an exception so that it is counted and logged in
                // the same place as a database error.
                if (!visit.New()) throw EDatabaseException("The visit was not saved");
                ++LastSave.made;
            } else {
                if (!visit.OpenOnDay(member, Date)) continue;
                if (!visit.Delete()) throw EDatabaseException("The visit was not deleted");
                ++LastSave.deleted;
            }
        } catch (const std::exception& e) {
            ++LastSave.failed;
            Logger().warn("Cannot " + std::string(ticked ? "record" : "remove") + " the visit of " +
                          Program().vocabulary->Member + " " + std::to_string(member) + " on " +
                          ShortDate(Date) + ": " + e.what());
        }
    }
    if (LastSave.failed > 0) {
        // Counts the changes attempted, not the members listed: 3 made, 1 deleted and 1 failed
        // reads "1 of the 5".
        const int changed = LastSave.made + LastSave.deleted + LastSave.failed;
        ShowUserMessage(TMessageKind::Error,
                        std::to_string(LastSave.failed) + " of the " + std::to_string(changed) +
                            " changed visits could not be saved; the others were.");
    }
}

}  // namespace playdex
