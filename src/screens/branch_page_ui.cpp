#include "screens/branch_page_ui.h"

#include "base/html_escape.h"
#include "base/program.h"
#include "base/text.h"
#include "domain/branches.h"

namespace playdex {

TViewBranchUI::TViewBranchUI() {
    Record = std::make_unique<TBranch>();
}

bool TViewBranchUI::Init(std::uint8_t code) {
    if (code == ScreenCode::CreateBranch) {
        Branch().Close();
        State = TObjectState::New;
        return true;
    }
    return TUIObject::Init(code);
}

bool TViewBranchUI::InitFor(std::uint8_t code, const std::string& data) {
    if (code == ScreenCode::CreateBranch) return Init(code);
    // Codes are capitals; a code typed into a link in small letters finds its branch too. A code
    // that is no branch opens nothing: the page says there is no such record.
    const std::string typed = Trim(data);
    if (!Branch().Open(typed)) Branch().Open(UpperCase(typed));
    return true;
}

std::string TViewBranchUI::RecordTitle() const {
    return Program().vocabulary->Branch + " " + static_cast<const TBranch&>(*Record).Code;
}

void TViewBranchUI::BeforeTable() {
    Document.Append(AppHeader(""));
    Document.AddHeading(
        HTMLEscape(Program().vocabulary->Branch) + " " + HTMLEscape(Branch().Code), 2);
}

void TViewBranchUI::StartBranchTable() {
    Document.StartForm();
    Document.AddRecordColumns(2);
    Document.StartTable();
    Document.StartRow();
    Document.AddLabel(HTMLEscape(Program().vocabulary->Branch), true);
}

void TViewBranchUI::ShowView() {
    TBranch& branch = Branch();
    StartBranchTable();
    Document.AddItem(HTMLEscape(branch.Code));
    Document.EndRow();

    const std::pair<const char*, const std::string*> rows[] = {
        {"Name", &branch.Name},
        {"Address", &branch.Address},
        {"Contact", &branch.ContactName},
        {"Phone Number", &branch.Phone1},
    };
    for (const auto& [label, value] : rows) {
        Document.StartRow();
        Document.AddLabel(label, true);
        Document.AddItem(HTMLEscapeLines(*value));
        Document.EndRow();
    }

    Document.PrintOff();
    Document.AddButtonRow({"Edit", "Delete"}, 1, "<br><br>");
    Document.PrintOn();

    Document.EndTable();
    Document.EndForm();
}

void TViewBranchUI::AddEntryRow(const std::string& label, const std::string& column,
                                const std::string& value, bool memo) {
    Document.StartRow();
    Document.AddLabel(label, true);
    Document.StartItem();
    const std::string text = HTMLEscape(EntryText(column, value));
    if (memo) {
        Document.AddMemoEntry(column, text, 5, 50);
    } else {
        const int width = Branch().FieldWidth("Name");
        Document.AddTextEntrySize(column, text, width, width, false);
    }
    Document.EndItem();
    Document.EndRow();
}

void TViewBranchUI::ShowEdit() {
    TBranch& branch = Branch();
    StartBranchTable();
    Document.StartItem();
    if (State == TObjectState::New) {
        // The code is typed once, when the branch is made; it never changes afterwards.
        const int width = branch.FieldWidth("Code");
        Document.AddTextEntrySize("Branch", HTMLEscape(EntryText("Branch", branch.Code)),
                                  width, width, true);
        Document.Append("&nbsp;<i>Branch code can be 1 to " + std::to_string(width) +
                        " letters" + "</i>");
    } else {
        Document.Append(HTMLEscape(branch.Code));
    }
    Document.EndItem();
    Document.EndRow();

    AddEntryRow("Name", "Name", branch.Name);
    AddEntryRow("Address", "Address", branch.Address, true);
    AddEntryRow("Contact", "ContactName", branch.ContactName);
    AddEntryRow("Phone Number", "Phone1", branch.Phone1);

    Document.AddButtonRow({"Save", "Cancel"});
    AddFieldErrorsRow(Document);

    Document.EndTable();
    Document.EndForm();
    // What was typed is shown once; the next save reads the entries afresh.
    Typed.clear();
}

bool TViewBranchUI::ReadForm(const TFormFields& pairs) {
    TBranch& branch = Branch();
    FieldErrors.clear();
    Typed.clear();
    // Texts too long for their columns are refused here, with what was typed kept in its
    // entry, rather than by the save.
    TakeText(pairs, "Address", "Address", branch.Address);
    TakeText(pairs, "ContactName", "Contact", branch.ContactName);
    TakeText(pairs, "Phone1", "Phone Number", branch.Phone1);
    if (Trim(pairs.Value("Name")).empty())
        RefuseEntry("Name", pairs.Value("Name"), "Please type a name");
    else
        TakeText(pairs, "Name", "Name", branch.Name);

    if (State == TObjectState::New) {
        const std::string typed = pairs.Value("Branch");
        const std::string code = UpperCase(Trim(typed));
        if (!code.empty() && BranchExists(code))
            RefuseEntry("Branch", typed, "A Branch already exists with the code \"" + code + "\"");
        else if (IsBranchCode(code))
            branch.Code = code;
        else
            RefuseEntry("Branch", typed, "A branch code must be 1 to 4 uppercase letters");
    }
    return FieldErrors.empty();
}

void TViewBranchUI::AfterSave() {
    // Every branch field and list reads the list in memory.
    LoadBranches();
}

bool TViewBranchUI::CanDelete(std::string& reason) {
    const TVocabulary& words = *Program().vocabulary;
    const std::string& code = Branch().Code;
    // Base is where every record without a branch belongs; it stays whatever its table says.
    if (code == BaseBranch) {
        reason = "You cannot delete the " + std::string(BaseBranch) + " " + words.Branch +
                 " because it holds every record that has no other " + words.Branch + ".";
        return false;
    }
    const TBranchCounts counts = BranchCounts(code);
    if (counts.toys + counts.members == 0) return true;
    reason = "You cannot delete this " + words.Branch + " because it has " +
             (counts.toys > 0 ? words.Toys : "") +
             (counts.toys > 0 && counts.members > 0 ? " and " : "") +
             (counts.members > 0 ? words.Members : "") + ".";
    return false;
}

}  // namespace playdex
