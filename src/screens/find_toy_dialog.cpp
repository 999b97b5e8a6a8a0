/*
 * Supplies the toy search to the shared shortlist dialog, in a form for one toy and a form for
 * several. TakeCriteria normalises what was typed, Search fills FList from it, and Choose keeps
 * the shown numbers of the marked rows together with the stored form of the first. ChosenNumber
 * later builds a toy number from those two. The form for several toys also has a date criterion.
 */
#include "screens/find_toy_dialog.h"

#include "base/program.h"
#include "base/text.h"
#include "domain/branches.h"
#include "ui/typed_values.h"

namespace playdex {

TfrmFindToy::TfrmFindToy(TApp& app, bool multiSelect, const std::string& number)
    : TShortlistDialog(app, multiSelect), FNumber(UpperCase(number)) {}

std::string TfrmFindToy::Title() const {
    return "Find " + Program().vocabulary->AToy();
}

std::vector<TShortlistDialog::TCriterion> TfrmFindToy::Criteria() const {
    std::vector<TCriterion> criteria = {{"txtToyNum", "Number", FNumber, NumberLength, true, ""},
                                        {"txtName", "Name", FName, NameLength, false, ""}};
    // The date goes last so that number and name keep indexes 0 and 1 in both forms; TakeCriteria
    // reads index 2 only under the same MultiSelect() test.
    if (MultiSelect())
        criteria.push_back(
            {"txtDateAcquired", "Date acquired", FDate, DateLength, false, "dd/mm/yyyy"});
    return criteria;
}

bool TfrmFindToy::TakeCriteria(const TFormFields& fields) {
    const std::vector<TCriterion> criteria = Criteria();
    std::string number, name, date;
    if (!TypedText(fields, criteria[0], number) || !TypedText(fields, criteria[1], name))
        return false;
    if (MultiSelect() && !TypedText(fields, criteria[2], date)) return false;
    FNumber = UpperCase(number);
    FName = name;
    // The old date is dropped first, so a blank or unreadable one cannot leave the filter of an
    // earlier search in place. FAcquired and FDate are then set together or not at all.
    FAcquired = TDateTime();
    FDate.clear();
    if (!Trim(date).empty()) {
        TDateTime acquired;
        if (ParseDateText(date, acquired)) {
            FAcquired = acquired;
            // The field shows the date as it was understood, in the program's own form, not the
            // text as typed.
            FDate = ShortDate(acquired);
        } else {
            // Cleared: the search runs on the other criteria.
            SetNote("Please type the date acquired as dd/mm/yyyy; the search was made without it.");
        }
    }
    return true;
}

void TfrmFindToy::Search() {
    FList = FindToyShortlist({FNumber, FName, FAcquired});
    SetCut(FList.cut);
}

std::string TfrmFindToy::HelpText() const {
    return MultiSelect()
               ? "Enter criteria above, click Find, choose items(s) with [ctrl]/[shift] + click:"
               : "Enter criteria above, click Find, and choose an item from the shortlist:";
}

std::vector<std::string> TfrmFindToy::Headings() const {
    std::vector<std::string> headings{"Name"};
    // RowCells adds its branch cell under the same test. The two must agree, or cells land under
    // the wrong headings: three of each with branches in use, two without.
    if (BranchesInUse()) headings.push_back("Branch");
    headings.push_back("");
    return headings;
}

std::string TfrmFindToy::RowCaption(int row) const {
    return FList.rows.at(static_cast<std::size_t>(row)).caption;
}

std::vector<std::string> TfrmFindToy::RowCells(int row) const {
    const TToyShortlistRow& toy = FList.rows.at(static_cast<std::size_t>(row));
    std::vector<std::string> cells{toy.name};
    if (BranchesInUse()) cells.push_back(toy.branch);
    // The cell is added even when there is no date to show, so that each row has as many cells as
    // there are headings.
    cells.push_back(toy.writtenOff && !toy.dateWrittenOff.IsZero() ? ShortDate(toy.dateWrittenOff)
                                                                   : std::string());
    return cells;
}

std::string TfrmFindToy::NoneFoundText() const {
    return "No " + Program().vocabulary->Toys + " meet your search.";
}

std::string TfrmFindToy::CutText() const {
    return "Only the first " + std::to_string(ToyShortlistRows) + " " + Program().vocabulary->Toys +
           " found are shown.";
}

std::string TfrmFindToy::ChooseFirstText() const {
    const TVocabulary& words = *Program().vocabulary;
    return MultiSelect() ? "Choose one or more " + words.Toys + " from the shortlist first."
                         : "Choose " + words.AToy() + " from the shortlist first.";
}

void TfrmFindToy::Choose(const std::vector<int>& rows) {
    // Emptied first, so choosing again replaces the earlier choice instead of adding to it.
    FChosen.clear();
    for (int row : rows) FChosen.push_back(RowCaption(row));
    // Only the first row's stored form is kept, and it must match FChosen.front(), because
    // ChosenNumber uses one as the fallback for the other. `rows` must not be empty.
    FChosenStored = FList.rows.at(static_cast<std::size_t>(rows.front())).stored;
    FNumber = FChosen.front();
}

void TfrmFindToy::Cancelled() {
    FNumber.clear();
    FChosen.clear();
    FChosenStored.clear();
}

TToyNumber TfrmFindToy::ChosenNumber() const {
    TToyNumber number;
    // Before a choice, or after a cancel, the result is a number that was never set.
    if (FChosen.empty()) return number;
    number.SetStoredText(FChosenStored);
    // The stored form is tried first; the number as shown is read only when that gives no valid
    // toy number.
    if (!number.Valid()) number.SetUserText(FChosen.front());
    return number;
}

}  // namespace playdex
