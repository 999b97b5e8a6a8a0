/*
 * Asks for the limits of the member list and turns the answers into the list to show. The
 * constructor sets up the number and printout fields, Init adds the branch field, and CheckInput
 * validates the entries, creates the list of the chosen kind and passes it the range.
 */
#include "screens/member_list_ui.h"

#include "base/comma_text.h"
#include "base/program.h"
#include "domain/branch.h"
#include "domain/branches.h"
#include "ui/typed_values.h"

namespace playdex {

// The label is also the key by which CheckInput finds the field, so both must come from here.
std::string TListMemberUI::LowerField() {
    return "Lower " + Program().vocabulary->Member + " number";
}

std::string TListMemberUI::UpperField() {
    return "Upper " + Program().vocabulary->Member + " number";
}

TListMemberUI::TListMemberUI() {
    List = std::make_unique<TListMember>();
    Input.Title = "List " + Program().vocabulary->Members;
    Input.Add(LowerField(), "", std::to_string(TListMember::LowestNumber));
    Input.Add(UpperField(), "", std::to_string(TListMember::HighestNumber));
    Input.Add(PrintoutField, CommaText({ListChoice, RecordsChoice}), ListChoice);
    Recall();
}

void TListMemberUI::AddBranchField() {
    // Init can be reached more than once, also through InitFor; the flag prevents a second branch
    // field.
    if (FBranchAdded) return;
    FBranchAdded = true;
    if (BranchesInUse()) Input.AddBranchList(true, Host().CurrentBranch());
}

bool TListMemberUI::Init(std::uint8_t) {
    AddBranchField();
    return true;
}

bool TListMemberUI::InitFor(std::uint8_t code, const std::string&) {
    return Init(code);
}

bool TListMemberUI::CheckInput() {
    // A printout that was not offered already carries its field's message.
    if (Input.HasErrors()) return false;
    // The list is replaced at each check, so a reference taken earlier from Members() must not be
    // kept. Both kinds derive from TListMember, which the cast in Members() relies on.
    if (Input.Value(Input.IndexOf(PrintoutField)) == RecordsChoice)
        List = std::make_unique<TListMemberRecords>();
    else
        List = std::make_unique<TListMember>();

    // What does not read as a number counts as 0.
    const int lower = ParseInteger(Input.Value(Input.IndexOf(LowerField())));
    const int upperField = Input.IndexOf(UpperField());
    const int upper = ParseInteger(Input.Value(upperField));
    // Equal numbers pass and list a single member. An upper entry of "abc" counts as 0 and is
    // refused when the lower number is 1.
    if (upper < lower) {
        Input.SetError(upperField, UpperBelowLower);
        return false;
    }
    std::string branch(AllBranches);
    const int branchField = Input.IndexOf(Program().vocabulary->Branch);
    // The index is negative when no branch field was added; then, as with an empty choice, members
    // of all branches are listed.
    if (branchField >= 0 && !Input.Value(branchField).empty()) branch = Input.Value(branchField);
    Members().SetRange(lower, upper, branch);
    return true;
}

}  // namespace playdex
