/*
 * Asks for a period, a toy category and a branch, and hands them to the history query. CheckInput
 * does this from the form, while InitFor can fill in the query directly from a day or a year and
 * set Valid. In both cases the query's fields are set first and Build is called last.
 */
#include "screens/history_query_ui.h"

#include "base/program.h"
#include "domain/branches.h"
#include "domain/categories.h"
#include "ui/screen_pages.h"
#include "ui/typed_values.h"

namespace playdex {

THistoryQueryUI::THistoryQueryUI() {
    List = std::make_unique<THistoryQuery>();
    Portrait = false;
    Input.Title = "Choose your history list";
    // The form offers the last 28 days; CheckInput puts its dates in place of the query's own
    // longer default period.
    Input.AddV(LowerField, "", TUserInput::DateKind, ShortDate(IncDay(Today(), -28)));
    Input.AddV(UpperField, "", TUserInput::DateKind, ShortDate(Today()));
    Input.AddToyCategory(true);
}

void THistoryQueryUI::AddBranchField() {
    // Init and InitFor both call this, and the flag keeps a second call from adding the field
    // twice or resetting the branch.
    if (FBranchAdded) return;
    FBranchAdded = true;
    Query().Branch = Host().CurrentBranch().empty() ? "Base" : Host().CurrentBranch();
    if (BranchesInUse()) Input.AddBranchList(true, Host().CurrentBranch());
}

bool THistoryQueryUI::Init(std::uint8_t) {
    AddBranchField();
    return true;
}

bool THistoryQueryUI::InitFor(std::uint8_t code, const std::string& data) {
    AddBranchField();
    if (code == ScreenCode::HistoryQuery) {
        TDateTime day;
        // Data that is not a date changes nothing in the query and leaves Valid as it was.
        if (ParseDateText(data, day)) {
            Query().Lower = day;
            Query().Upper = day;
            Query().Category = std::string(AllMarker);
            Query().Branch = std::string(AllMarker);
            Query().Build();
            Valid = true;
        }
    } else if (code == ScreenCode::HistoryList && data.size() == 4 && data >= "0000" &&
               data <= "2500" && ParseInteger(data) >= 1) {
        // With exactly four characters, comparing as text orders digits as numbers would be
        // ordered. "2024" passes and gives 1 January to 31 December 2024; "0000" passes the text
        // comparison but fails the test for at least 1.
        const int year = ParseInteger(data);
        Query().Lower = EncodeDate(year, 1, 1);
        Query().Upper = EncodeDate(year, 12, 31);
        Query().Category = std::string(AllMarker);
        Query().Branch = std::string(AllMarker);
        Query().Build();
        Valid = true;
    }
    return true;
}

bool THistoryQueryUI::CheckInput() {
    const int lowerField = Input.IndexOf(LowerField);
    const int upperField = Input.IndexOf(UpperField);
    TDateTime lower, upper;
    // A date that does not read already carries its field's message.
    if (!ParseDateText(Input.Value(lowerField), lower) ||
        !ParseDateText(Input.Value(upperField), upper))
        return false;
    // Equal dates are accepted and give the history of a single day.
    if (lower > upper) {
        Input.SetError(upperField, OrderMessage);
        return false;
    }
    THistoryQuery& query = Query();
    query.Lower = lower;
    query.Upper = upper;
    // Only the first four characters of the choice are kept, the longest a category code can be.
    // An empty choice means every category.
    query.Category = Input.Value(Input.IndexOf(Program().vocabulary->Toy + " Category")).substr(0, 4);
    if (query.Category.empty()) query.Category = std::string(AllMarker);
    // The branch field is added only when branches are in use, so it is looked up only then.
    query.Branch = BranchesInUse()
                       ? Input.Value(Input.IndexOf(Program().vocabulary->Branch)).substr(0, 4)
                       : std::string(AllMarker);
    if (query.Branch.empty()) query.Branch = std::string(AllMarker);
    ShowWaitPage(Host());
    // Must follow all the assignments above, because Build copies them into the title and
    // parameters.
    query.Build();
    return true;
}

}  // namespace playdex
