/*
 * Builds the entry forms of the three period tables and hands the checked choices to the table
 * behind them. Each derived form supplies only its own table, title and hint; the shared base
 * constructor adds the fields. CheckInput finds those fields by the same names, parses them and
 * passes the days and the kind to the table's SetPeriod.
 */
#include "screens/branch_collations_ui.h"

#include "base/comma_text.h"
#include "base/program.h"
#include "ui/typed_values.h"

namespace playdex {

namespace {

constexpr const char* DeletedBranchNote =
    "If you have deleted a branch then the branch breakdown may not add up to the row totals.";

int KindOf(const std::string& choice) {
    if (choice == "Week") return TVisitByBranch::WeekKind;
    if (choice == "Year") return TVisitByBranch::YearKind;
    // Covers "Day" and any other text.
    return TVisitByBranch::DayKind;
}

}  // namespace

TPeriodByBranchUI::TPeriodByBranchUI(std::unique_ptr<TVisitByBranch> table,
                                     const std::string& title, const std::string& explanation) {
    Collation = std::move(table);
    Input.Title = title;
    Input.AddV(StartField, "", TUserInput::DateKind, ShortDate(IncDay(Today(), -365)));
    Input.AddV(EndField, "", TUserInput::DateKind, ShortDate(Today()));
    Input.Add(CollationField, CommaText({"Day", "Week", "Year"}), "Week");
    Input.Hint = explanation;
}

void TPeriodByBranchUI::DefaultDocument() {
    Recall();
}

bool TPeriodByBranchUI::CheckInput() {
    const int endField = Input.IndexOf(EndField);
    TDateTime start, end;
    // The end day is parsed only when the start day is valid, and a failure of either one puts the
    // message at the end field.
    if (!ParseDateText(Input.Value(Input.IndexOf(StartField)), start) ||
        !ParseDateText(Input.Value(endField), end)) {
        Input.SetError(endField, DateMessage);
        return false;
    }
    // Equal days pass: 3 March to 3 March gives a table of that one whole day.
    if (start > end) {
        Input.SetError(endField, OrderMessage);
        return false;
    }
    Table().SetPeriod(start, end, KindOf(Input.Value(Input.IndexOf(CollationField))));
    return true;
}

// The first literal is made a std::string because two C strings cannot be joined with +.
TVisitByBranchUI::TVisitByBranchUI()
    : TPeriodByBranchUI(std::make_unique<TVisitByBranch>(), "Choose your list of Visits",
                        std::string("Counts visits made to your branches. ") + DeletedBranchNote) {}

THistoryByBranchUI::THistoryByBranchUI()
    : TPeriodByBranchUI(std::make_unique<THistoryByBranch>(), "Choose your list of History",
                        "This counts the number of " + Program().vocabulary->Toys +
                            " borrowed, broken down by branch. " + DeletedBranchNote) {}

TFinesByBranchUI::TFinesByBranchUI()
    : TPeriodByBranchUI(std::make_unique<TFinesByBranch>(), "Choose your list of fines",
                        std::string("List fines collected when toys were returned, broken down "
                                    "by branch. ") +
                            DeletedBranchNote) {}

}  // namespace playdex
