/*
 * Checks the submitted range and hands it to the list of loans made in those days that are still
 * out. CheckInput stops at the first problem and puts the message on the field concerned; when it
 * returns true, the list has been set up.
 */
#include "screens/loan_query_ui.h"

#include "base/program.h"
#include "domain/branches.h"
#include "ui/typed_values.h"

namespace playdex {

TLoanQueryUI::TLoanQueryUI() {
    List = std::make_unique<TListLoan>();
    Input.Title = "Choose your Loan list";
    Input.AddV(LowerField, "", TUserInput::DateKind, ShortDate(Today()));
    Input.AddV(UpperField, "", TUserInput::DateKind, ShortDate(Today()));
    Input.Hint = "List " + Program().vocabulary->Toys + " borrowed and returned on given day(s)";
}

void TLoanQueryUI::DefaultDocument() {
    if (BranchesInUse()) Input.AddBranchList(true, Host().CurrentBranch());
}

bool TLoanQueryUI::CheckInput() {
    if (Input.HasErrors()) return false;
    const int lowerField = Input.IndexOf(LowerField);
    const int upperField = Input.IndexOf(UpperField);
    TDateTime lower, upper;
    if (!ParseDateText(Input.Value(lowerField), lower)) {
        Input.SetError(lowerField, TUserInput::DateError);
        return false;
    }
    if (!ParseDateText(Input.Value(upperField), upper)) {
        Input.SetError(upperField, TUserInput::DateError);
        return false;
    }
    // Equal dates pass and give a one-day list.
    if (upper < lower) {
        Input.SetError(upperField, UpperBeforeLower);
        return false;
    }
    const int branchField = Input.IndexOf(Program().vocabulary->Branch);
    // The first four characters are taken as the branch code. "ALL*" is itself four long, so the
    // cut keeps it whole; without a branch field the index is negative and no filter applies.
    const std::string branch =
        branchField >= 0 ? Input.Value(branchField).substr(0, 4) : TListLoan::AllBranches;
    // The form may have stayed open past midnight, so the day is taken afresh for the overdue
    // counts and fines.
    Loans().AsOf = Today();
    Loans().ShowBorrowed(lower, upper, branch.empty() ? TListLoan::AllBranches : branch);
    return true;
}

void TLoanQueryUI::Refresh() {
    if (!Valid) return;
    Loans().Refresh();
    GenerateDocument();
}

}  // namespace playdex
