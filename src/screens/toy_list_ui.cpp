/*
 * Asks for the category, branch, status and form of the toy list and passes the answers to the
 * TListToy it owns. DefaultDocument builds the fields and CheckInput reads them back by name,
 * while InitFor skips the questions. Both routes set status and form before ShowCategory, which
 * works from them.
 */
#include "screens/toy_list_ui.h"

#include "base/comma_text.h"
#include "base/program.h"
#include "base/text.h"
#include "domain/branches.h"
#include "domain/categories.h"

namespace playdex {

std::string TToyListUI::StatusField() {
    return Program().vocabulary->Toys;
}

TToyListUI::TToyListUI() {
    List = std::make_unique<TListToy>();
    Input.Title = "Choose your list of " + Program().vocabulary->Toys;
    Input.MaxRadioChoices = 3;
}

void TToyListUI::DefaultDocument() {
    Input.AddToyCategory(true);
    if (BranchesInUse()) Input.AddBranchList(true, Host().CurrentBranch());
    Input.Add(StatusField(), CommaText({ActiveOnly, WrittenOffOnly, AllToys}), AllToys);
    Input.Add(PrintField, CommaText({ListChoice, RecordsChoice}), ListChoice);
    Recall();
}

bool TToyListUI::InitFor(std::uint8_t, const std::string& data) {
    Toys().SetStatus(true, true);
    Toys().SetRecordCards(false);
    Toys().ShowCategory(UpperCase(Trim(data)), std::string(AllMarker));
    Valid = true;
    return true;
}

bool TToyListUI::CheckInput() {
    // A choice that was not offered already carries its field's message.
    if (Input.HasErrors()) return false;
    const std::string status = Input.Value(Input.IndexOf(StatusField()));
    // "Active only" gives true, false; "Written Off only" gives false, true; "All" matches neither
    // and gives true, true.
    Toys().SetStatus(status != WrittenOffOnly, status != ActiveOnly);
    Toys().SetRecordCards(Input.Value(Input.IndexOf(PrintField)) == RecordsChoice);
    // Negative when DefaultDocument left the branch field out; the list then takes all branches.
    const int branchField = Input.IndexOf(Program().vocabulary->Branch);
    Toys().ShowCategory(Input.Value(Input.IndexOf(TUserInput::ToyCategoryField())),
                        branchField >= 0 ? Input.Value(branchField) : std::string(AllMarker));
    return true;
}

}  // namespace playdex
