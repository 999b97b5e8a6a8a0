/*
 * Creates visits from the loan history for a chosen period. The constructor proposes the period
 * from the first day in the history to today, CheckInput refuses dates that do not read or are out
 * of order, and Execute makes one pass for borrowings and one for returns, then reports the sum.
 */
#include "screens/visits_from_history_ui.h"

#include "base/logging.h"
#include "base/program.h"
#include "db/database.h"
#include "domain/visits_from_history.h"
#include "ui/error_pages.h"
#include "ui/screen_pages.h"
#include "ui/typed_values.h"

namespace playdex {

namespace {

// The first day a loan in the history was borrowed; today when there is none.
TDateTime FirstHistoryDay() {
    try {
        TDateTime first;
        const std::string text = QueryLibrary().getStringWithParameters("#FIRSTHISTORYDAY", {});
        if (ParseIso(text, first)) return DateOf(first);
    } catch (const std::exception& e) {
        // A failed query is only logged, and text that is no date is passed over, so the form
        // still opens with today as its lower date.
        Logger().error(e);
    }
    return Today();
}

}  // namespace

TVisitFromHistoryUI::TVisitFromHistoryUI() {
    const TVocabulary& words = *Program().vocabulary;
    Lower = FirstHistoryDay();
    Upper = Today();
    Input.Title = "Create visit records from history";
    Input.AddV(LowerField, "", TUserInput::DateKind, ShortDate(Lower));
    Input.AddV(UpperField, "", TUserInput::DateKind, ShortDate(Upper));
    Input.Hint = "This function scans the history file and creates a visit record for every time a " +
                 words.Member + " borrowed or returned " + words.AToy() + ". " +
                 "This is a slow process and is only intended to be run after upgrading from a "
                 "version of Playdex that " +
                 "did not support visiting statistics.";
}

bool TVisitFromHistoryUI::CheckInput() {
    const int upperField = Input.IndexOf(UpperField);
    // A date that does not read already carries its field's message.
    if (!ParseDateText(Input.Value(Input.IndexOf(LowerField)), Lower) ||
        !ParseDateText(Input.Value(upperField), Upper))
        return false;
    // Equal dates pass, which gives a period of one day.
    if (Lower > Upper) {
        Input.SetError(upperField, OrderMessage);
        return false;
    }
    return true;
}

bool TVisitFromHistoryUI::Execute() {
    // The next showing of the screen is the form again.
    Valid = false;
    ShowWaitPage(Host());
    int borrowing = 0, returning = 0;
    // The passes run in this order, and the second is skipped when the first fails. Each has its
    // own counter, so 5 from borrowing and 3 from returning are reported as 8.
    const bool succeeded = MakeVisitsFromHistory(true, Lower, Upper, borrowing) &&
                           MakeVisitsFromHistory(false, Lower, Upper, returning);
    // Set before the result is checked, so Made also holds what was counted in a run that failed.
    Made = borrowing + returning;
    if (!succeeded) {
        WriteErrorPage(2, "Making visit records from History", Document);
        return false;
    }
    MessagePage(Document, "Created " + std::to_string(Made) + " visit record(s).", "history.png");
    StatusText.clear();
    return true;
}

}  // namespace playdex
