/*
 * Asks for a period and a branch and hands them to the visit list. The constructor adds the date
 * fields, Init adds the branch list once the host can be asked, and CheckInput runs the list's
 * setup only when both dates read.
 */
#include "screens/visit_list_ui.h"

#include "domain/branches.h"
#include "domain/categories.h"
#include "base/program.h"
#include "ui/typed_values.h"

namespace playdex {

TListVisitsUI::TListVisitsUI() {
    List = std::make_unique<TListVisits>();
    Input.Title = "Choose your visit list";
    Upper = Today();
    // The form starts with the past week: on the 15th it offers the 8th to the 15th.
    Lower = IncDay(Upper, -7);
    Input.AddV(LowerField, "", TUserInput::DateKind, ShortDate(Lower));
    Input.AddV(UpperField, "", TUserInput::DateKind, ShortDate(Upper));
}

void TListVisitsUI::AddBranchField() {
    if (FBranchAdded) return;
    FBranchAdded = true;
    Branch = Host().CurrentBranch();
    if (BranchesInUse()) Input.AddBranchList(true, Host().CurrentBranch());
}

bool TListVisitsUI::Init(std::uint8_t) {
    AddBranchField();
    return true;
}

bool TListVisitsUI::InitFor(std::uint8_t code, const std::string&) {
    return Init(code);
}

std::uint8_t TListVisitsUI::ClickAction(const std::string& word) {
    if (word == "history") return ScreenCode::HistoryQuery;
    return TUIUserList::ClickAction(word);
}

bool TListVisitsUI::CheckInput() {
    // A date that does not read already carries its field's message.
    if (!ParseDateText(Input.Value(Input.IndexOf(LowerField)), Lower) ||
        !ParseDateText(Input.Value(Input.IndexOf(UpperField)), Upper))
        return false;
    // The code is the first four characters of the entry. Without branches, or with an empty
    // choice, the marker for all branches is used.
    Branch = BranchesInUse() ? Input.Value(Input.IndexOf(Program().vocabulary->Branch)).substr(0, 4)
                             : std::string(AllMarker);
    if (Branch.empty()) Branch = std::string(AllMarker);
    Visits().Run(Branch, Lower, Upper);
    return true;
}

}  // namespace playdex
