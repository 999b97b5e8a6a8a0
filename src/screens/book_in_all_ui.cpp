/*
 * Books in all the loans of one member from a single input page. CheckInput must succeed before
 * Execute, because it proves the number and leaves the member's branch that Execute passes on with
 * it. Execute reports a thrown error or partly failed booking on an error page, and otherwise
 * queues the screen that shows the outcome.
 */
#include "screens/book_in_all_ui.h"

#include "base/logging.h"
#include "base/program.h"
#include "domain/circulation.h"
#include "domain/member.h"
#include "ui/error_pages.h"
#include "ui/navigation.h"

namespace playdex {

TBookInAllUI::TBookInAllUI() {
    const TVocabulary& words = *Program().vocabulary;
    Input.Title = "Book in all " + words.Toys + " on loan to a " + words.Member;
    Input.Add(MemberField, "", "");
    Input.Hint =
        "Confirm that the member number is correct and click [Ok].  There will be no "
        "confirmation message, no chance to enter any fines that have been paid, and no undo "
        "function once the booking in is complete.";
}

bool TBookInAllUI::InitFor(std::uint8_t, const std::string& data) {
    // The data goes into the field unchecked; CheckInput judges it together with whatever the user
    // changes.
    Input.SetValue(Input.IndexOf(MemberField), data);
    return true;
}

bool TBookInAllUI::CheckInput() {
    const int field = Input.IndexOf(MemberField);
    TMemNumber number;
    number.SetText(Input.Value(field));
    // The form of the number is tested before the database is asked, so each refusal has its own
    // message.
    if (!number.Valid()) {
        Input.SetError(field, "Please enter a valid member number.");
        return false;
    }
    TMember member;
    if (!member.OpenByNumber(number)) {
        Input.SetError(field, "No member has this number.");
        return false;
    }
    MemberBranch = member.Branch;
    return true;
}

bool TBookInAllUI::Execute() {
    // Cleared before any work, so it holds on the error returns as well as after success.
    Valid = false;
    TMemNumber number;
    number.SetText(Input.Value(Input.IndexOf(MemberField)));
    TBookInAllResult result;
    try {
        result = BookInAllForMember(number.Number(), MemberBranch);
    } catch (const std::exception& e) {
        Logger().error(e);
        WriteErrorPage(3,
                       "There was a database error while trying to book in toys or create "
                       "history.",
                       Document, ExceptionText(e));
        return false;
    }
    // Failures of single loans arrive as a count, not as an exception. The total in the message
    // adds up all three counts: 2 failed, 5 booked in and 0 kept reads "2 of 7".
    if (result.failed > 0) {
        WriteErrorPage(3,
                       "There was a database error while trying to book in toys or create "
                       "history. " +
                           std::to_string(result.failed) + " of " +
                           std::to_string(result.failed + result.bookedIn + result.kept) +
                           " loans could not be booked in; the others were.",
                       Document);
        return false;
    }
    ShowInputPage();
    // With nothing booked in there is no new history to look at, so the member's loans are shown
    // instead.
    if (result.bookedIn == 0)
        Host().Navigation().QueueScreen(ScreenCode::MemberLoans, number.Text());
    else
        Host().Navigation().QueueScreenAlone(ScreenCode::MemberHistory, number.Text());
    return true;
}

}  // namespace playdex
