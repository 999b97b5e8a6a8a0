/*
 * Removes the members who left within a period, after counting them and asking the user.
 * CheckInput turns the two fields into From and To, and Execute relies on those dates for the
 * count, the removal and the report. An early exit before the removal returns to the form, while
 * an exception leads to an error page.
 */
#include "screens/member_delete_left_ui.h"

#include <string>

#include "base/logging.h"
#include "base/program.h"
#include "domain/members_who_left.h"
#include "domain/user_notices.h"
#include "html/html_text.h"
#include "ui/error_pages.h"
#include "ui/screen_pages.h"
#include "ui/typed_values.h"

namespace playdex {

TMemberDeleteLeftUI::TMemberDeleteLeftUI() {
    Input.Title = "Delete members who have left";
    // No default is offered for the start of the period, so a removal needs a date typed by the
    // user.
    Input.AddV(FromField, "", TUserInput::DateKind, "");
    Input.AddV(ToField, "", TUserInput::DateKind, ShortDate(Today()));
}

bool TMemberDeleteLeftUI::CheckInput() {
    // A date that does not read already carries its field's message.
    return ParseDateText(Input.Value(Input.IndexOf(FromField)), From) &&
           ParseDateText(Input.Value(Input.IndexOf(ToField)), To);
}

bool TMemberDeleteLeftUI::Execute() {
    // Whatever happens, showing the screen again shows the form, never a second removal.
    Valid = false;
    const std::string& members = Program().vocabulary->Members;
    const std::string first = ShortDate(From);
    const std::string second = ShortDate(To);
    TMembersWhoLeft counts;
    std::int64_t deleted = 0;
    try {
        counts = CountMembersWhoLeft(From, To);
        const int toField = Input.IndexOf(ToField);
        // Two reasons for having nothing to delete get separate messages: nobody left in the
        // period, or those who did still have toys on loan.
        if (counts.left == 0) {
            Input.SetError(toField, NoneLeft);
            ShowInputPage();
            return false;
        }
        if (counts.Removable() == 0) {
            Input.SetError(toField, "Every one of the " + std::to_string(counts.left) + " " +
                                        members + " who left between these dates has " +
                                        Program().vocabulary->Toys + " on loan");
            ShowInputPage();
            return false;
        }
        // Asked after the count so that the question can name the number. Any answer but yes goes
        // back to the form with nothing deleted.
        if (!AskUserYesNo("Are you sure you want to delete " +
                          std::to_string(counts.Removable()) + " " + members + "?")) {
            ShowInputPage();
            return false;
        }
        ShowWaitPage(Host());
        // The removal works from the dates again and returns its own number, which is the one
        // logged and reported; the figure in the question came from the earlier count.
        deleted = DeleteMembersWhoLeft(From, To);
    } catch (const std::exception& e) {
        // Reached from the count as well as from the removal, so the log and the page carry the
        // exception's own text.
        Logger().error(e);
        WriteErrorPage(2, "Deleting members", Document, ExceptionText(e));
        return false;
    }
    Logger().warn("Deleted " + std::to_string(deleted) + " " + members + " who left between " +
                  first + " -  " + second);
    ShowUserMessage(TMessageKind::Information, "Members deleted");
    std::string text = "Deleted " + std::to_string(deleted) + " " + members +
                       " who left between " + first + " and " + second + ".";
    if (counts.withLoans > 0)
        text += " " + std::to_string(counts.withLoans) + " " + members +
                " who left between these dates still have " + Program().vocabulary->Toys +
                " on loan and were not deleted.";
    // Escaped as a whole, because the vocabulary's words are part of the text.
    MessagePage(Document, HTMLEscape(text), "cancel.png");
    StatusText.clear();
    return true;
}

}  // namespace playdex
