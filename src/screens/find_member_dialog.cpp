/*
 * Supplies the member search to the shared shortlist dialog: three criteria, the lookup, and the
 * wording and cells of the rows found. TakeCriteria stores what was typed, Search builds FList
 * from it, and Choose turns a row of FList into a member number. Row indexes therefore have
 * meaning only against the latest search.
 */
#include "screens/find_member_dialog.h"

#include "domain/member_number.h"

namespace playdex {

TfrmFindMember::TfrmFindMember(TApp& app, const std::string& number)
    : TShortlistDialog(app, false), FNumber(number) {}

std::vector<TShortlistDialog::TCriterion> TfrmFindMember::Criteria() const {
    return {{"txtMemNum", "Number", FNumber, NumberLength, false, ""},
            {"txtName", "Name", FName, NameLength, false, ""},
            {"txtAddress", "Address", FAddress, AddressLength, false, ""}};
}

bool TfrmFindMember::TakeCriteria(const TFormFields& fields) {
    // The indexes 0, 1 and 2 below follow the order in Criteria(), so reordering the criteria
    // there means changing them here too.
    const std::vector<TCriterion> criteria = Criteria();
    std::string number, name, address;
    if (!TypedText(fields, criteria[0], number) || !TypedText(fields, criteria[1], name) ||
        !TypedText(fields, criteria[2], address))
        return false;
    // Stored only after all three fields have been read, so one bad field leaves the earlier
    // criteria whole.
    FNumber = number;
    FName = name;
    FAddress = address;
    return true;
}

void TfrmFindMember::Search() {
    // The number counts only when it is a number above 0.
    TMemNumber number;
    number.SetText(FNumber);
    FList = FindMemberShortlist({number.Number() > 0 ? number.Number() : 0, FName, FAddress});
    SetCut(FList.cut);
}

std::string TfrmFindMember::HelpText() const {
    return "Enter criteria above, click Find, and choose a member from the shortlist:";
}

std::vector<std::string> TfrmFindMember::Headings() const {
    return {"Name", "Organisation", "Branch"};
}

std::string TfrmFindMember::RowCaption(int row) const {
    return std::to_string(FList.rows.at(static_cast<std::size_t>(row)).number);
}

std::vector<std::string> TfrmFindMember::RowCells(int row) const {
    const TMemberShortlistRow& member = FList.rows.at(static_cast<std::size_t>(row));
    return {member.name, member.organisation, member.branch};
}

std::string TfrmFindMember::NoneFoundText() const {
    return "No members meet your search.";
}

std::string TfrmFindMember::CutText() const {
    return "Only the first " + std::to_string(MemberShortlistRows) + " members found are shown.";
}

std::string TfrmFindMember::ChooseFirstText() const {
    return "Choose a member from the shortlist first.";
}

void TfrmFindMember::Choose(const std::vector<int>& rows) {
    // `rows` must hold at least one row, as front() has no meaning on an empty vector; at() throws
    // for a row outside the list.
    FChosen = FList.rows.at(static_cast<std::size_t>(rows.front())).number;
    FNumber = std::to_string(FChosen);
}

void TfrmFindMember::Cancelled() {
    // Both are reset so that a row chosen earlier is not reported after a cancel.
    FChosen = 0;
    FNumber = "0";
}

}  // namespace playdex
