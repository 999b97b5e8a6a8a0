/*
 * Connects two input forms to the fee lists they produce. Each constructor creates its report and
 * the date fields, and Init adds the branch field. CheckInput reads the entries, passes them to
 * the report and rebuilds its statement, so the list matches the form. Both forms share the
 * helpers that add and read the branch.
 */
#include "screens/member_fee_reports_ui.h"

#include "base/program.h"
#include "domain/branches.h"
#include "ui/typed_values.h"

namespace playdex {

namespace {

// The branch field, offered once with every branch chosen, when the library has branches.
void AddFeeBranchField(TUserInput& input, bool& added) {
    // The flag belongs to the calling form and is passed by reference, so repeated calls of Init
    // add the list no more than once per form.
    if (added) return;
    added = true;
    if (BranchesInUse()) input.AddBranchList(true, std::string(AllBranches));
}

// The branch chosen: the first 4 characters of the field, or every branch when there is no
// branch field or nothing was chosen.
std::string ChosenBranch(const TUserInput& input) {
    const int field = input.IndexOf(Program().vocabulary->Branch);
    // The index is negative when the form has no such field, so this test must come before the
    // value is read.
    if (field < 0 || !BranchesInUse()) return std::string(AllBranches);
    // Cutting the text to four characters is harmless for a shorter entry; an empty one gives an
    // empty code, which the next line turns into every branch.
    const std::string branch = input.Value(field).substr(0, 4);
    return branch.empty() ? std::string(AllBranches) : branch;
}

}  // namespace

// ---- TMemberFeeCollectedReportUI

TMemberFeeCollectedReportUI::TMemberFeeCollectedReportUI() {
    List = std::make_unique<TMemberFeeCollectedReport>();
    Input.Title = "Choose your list of fees collected";
    // The starting values are the same 28 days that the report itself begins with.
    Input.AddV(LowerField, "", TUserInput::DateKind, ShortDate(IncDay(Today(), -28)));
    Input.AddV(UpperField, "", TUserInput::DateKind, ShortDate(Today()));
    Recall();
    Input.Hint = "When viewing the list, click on the fee amount to edit or delete a payment";
}

bool TMemberFeeCollectedReportUI::Init(std::uint8_t) {
    AddFeeBranchField(Input, FBranchAdded);
    return true;
}

bool TMemberFeeCollectedReportUI::InitFor(std::uint8_t code, const std::string&) {
    return Init(code);
}

bool TMemberFeeCollectedReportUI::CheckInput() {
    const int lowerField = Input.IndexOf(LowerField);
    const int upperField = Input.IndexOf(UpperField);
    TDateTime lower, upper;
    // Either unreadable date stops the check here, and the one message, worded for both, is placed
    // on the lower field.
    if (!ParseDateText(Input.Value(lowerField), lower) ||
        !ParseDateText(Input.Value(upperField), upper)) {
        Input.SetError(lowerField, DateMessage);
        return false;
    }
    // Whole days are compared, so the same day in both fields is accepted and lists a single day.
    if (DateOf(upper) < DateOf(lower)) {
        Input.SetError(upperField, OrderMessage);
        return false;
    }
    // The report is changed only after all checks have passed, so refused input leaves its earlier
    // query intact. makeSQL comes last because it reads the three values set before it.
    TMemberFeeCollectedReport& report = Report();
    report.Lower = lower;
    report.Upper = upper;
    report.Branch = ChosenBranch(Input);
    report.makeSQL();
    return true;
}

// ---- TMemberFeeUnpaidReportUI

TMemberFeeUnpaidReportUI::TMemberFeeUnpaidReportUI() {
    List = std::make_unique<TMemberFeeUnpaidReport>();
    Input.Title = "Choose your list of unpaid fees";
    Input.AddV(DayField, "", TUserInput::DateKind, ShortDate(Today()));
    Recall();
}

bool TMemberFeeUnpaidReportUI::Init(std::uint8_t) {
    AddFeeBranchField(Input, FBranchAdded);
    return true;
}

bool TMemberFeeUnpaidReportUI::InitFor(std::uint8_t code, const std::string&) {
    return Init(code);
}

// A refused date returns before the report is touched. Otherwise the day and branch are set first
// and makeSQL then builds the statement from them.
bool TMemberFeeUnpaidReportUI::CheckInput() {
    const int dayField = Input.IndexOf(DayField);
    TDateTime day;
    if (!ParseDateText(Input.Value(dayField), day)) {
        Input.SetError(dayField, DateMessage);
        return false;
    }
    TMemberFeeUnpaidReport& report = Report();
    report.Day = day;
    report.Branch = ChosenBranch(Input);
    report.makeSQL();
    return true;
}

}  // namespace playdex
