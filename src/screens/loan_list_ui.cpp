/*
 * Chooses which loan list a screen code opens. InitFor uses a valid member or toy number at once
 * and otherwise falls back to Init, which asks with a find dialog or picks the list by code. Both
 * only prepare the TListLoan held in List.
 */
#include "screens/loan_list_ui.h"

#include "screens/find_dialogs.h"
#include "ui/screen_codes.h"

namespace playdex {

TUILoanList::TUILoanList() {
    // Loans() casts List without a check, so it must hold a TListLoan.
    List = std::make_unique<TListLoan>();
}

std::string TUILoanList::Branch() const {
    const std::string& branch = Host().CurrentBranch();
    return branch.empty() ? TListLoan::AllBranches : branch;
}

void TUILoanList::ShowAllOnLoan() {
    Loans().ShowOnLoan(TListLoan::AllBranches);
}

bool TUILoanList::Init(std::uint8_t code) {
    switch (code) {
        case ScreenCode::OverdueToys:
            Loans().ShowOverdue();
            break;
        case ScreenCode::ToysDueBack:
            Loans().ShowDueThisWeek(Branch());
            break;
        case ScreenCode::MemberLoans: {
            TMemNumber member;
            if (FindMember(Host(), member))
                Loans().ShowMemberSheet(member.Number());
            else
                ShowAllOnLoan();
            break;
        }
        case ScreenCode::ToyLoans: {
            TToyNumber toy;
            if (FindToy(Host(), toy))
                Loans().ShowToyRecord(toy);
            else
                ShowAllOnLoan();
            break;
        }
        default:
            Loans().ShowOnLoan(Branch());
    }
    return true;
}

bool TUILoanList::InitFor(std::uint8_t code, const std::string& data) {
    // Set before Init, because the Show methods read ShowAll while they prepare the list. Any data
    // but "all" switches back to the first rows.
    if (code == ScreenCode::ToysOnLoan || code == ScreenCode::OverdueToys ||
        code == ScreenCode::ToysDueBack)
        Loans().ShowAll = data == TListLoan::AllRows;
    if (code == ScreenCode::MemberLoans) {
        TMemNumber member;
        member.SetText(data);
        if (member.Valid()) {
            Loans().ShowMemberSheet(member.Number());
            return true;
        }
    } else if (code == ScreenCode::ToyLoans) {
        TToyNumber toy;
        toy.SetUserText(data);
        if (toy.Valid()) {
            Loans().ShowToyRecord(toy);
            return true;
        }
    }
    return Init(code);
}

void TUILoanList::Refresh() {
    Loans().Refresh();
    // Loans().Refresh() only prepares the list again for today; the page changes when it is
    // generated here.
    GenerateDocument();
}

}  // namespace playdex
