/*
 * Asks for a category and, where branches are in use, a branch, and hands them to the report.
 * DefaultDocument builds the fields, CheckInput reads them back by index, and only input that
 * passes reaches SetCategory.
 */
#include "screens/stock_check_ui.h"

#include "base/program.h"
#include "domain/branch.h"
#include "domain/branches.h"
#include "domain/categories.h"
#include "ui/screen_codes.h"

namespace playdex {

TStockCheckUI::TStockCheckUI() {
    List = std::make_unique<TStockCheckReport>();
    Input.Title = "Choose the Stock Check Report";
    Input.Hint =
        "Note - written off " + Program().vocabulary->Toys + " will not appear in this list";
}

void TStockCheckUI::DefaultDocument() {
    Input.AddToyCategory(false);
    if (BranchesInUse()) Input.AddBranchList(true, Host().CurrentBranch());
    // Recall comes last because the fields must exist before remembered values can be put in them.
    Recall();
}

bool TStockCheckUI::CheckInput() {
    const int categoryField = Input.IndexOf(TUserInput::ToyCategoryField());
    const std::string category = Input.Value(categoryField);
    // Without categories the field is free text: only a category's code is taken.
    if (category.empty() || !CategoryExists(category)) {
        Input.SetError(categoryField, CategoryMessage);
        return false;
    }
    // The category has passed, but an error on another field must still stop the report.
    if (Input.HasErrors()) return false;
    // The index is negative when DefaultDocument added no branch field; the report then covers all
    // branches.
    const int branchField = Input.IndexOf(Program().vocabulary->Branch);
    Report().SetCategory(category,
                         branchField >= 0 ? Input.Value(branchField) : std::string(AllBranches));
    return true;
}

std::uint8_t TStockCheckUI::ClickAction(const std::string& word) {
    if (word == "history") return ScreenCode::ToyHistory;
    return TUIUserList::ClickAction(word);
}

}  // namespace playdex
