/*
 * Moves the toys and members of one branch to another from a form with two branch fields.
 * CheckInput must pass first: it stores the codes in From and To, which Execute then uses for the
 * count, the question, the move and the messages. Execute returns true only after a finished move;
 * with nothing to move or a No it draws the form again, and a failure gives an error page.
 */
#include "screens/branch_move_ui.h"

#include "base/logging.h"
#include "base/program.h"
#include "domain/branch.h"
#include "domain/branches.h"
#include "domain/user_notices.h"
#include "ui/error_pages.h"
#include "ui/screen_pages.h"

namespace playdex {

namespace {

// The label is also the key by which CheckInput finds the field, so both places take it from here.
std::string FromField() {
    return "From " + Program().vocabulary->Branch;
}

std::string ToField() {
    return "To " + Program().vocabulary->Branch;
}

// Base stands for the records with no branch; any other code must be a branch in the table (it
// may have been deleted since the form was drawn).
bool IsBranchNow(const std::string& code) {
    return code == BaseBranch || BranchExists(code);
}

}  // namespace

TBranchToBranchUI::TBranchToBranchUI() {
    const TVocabulary& words = *Program().vocabulary;
    Input.Title = "Move " + words.Toys + " and " + words.Members + " between " + words.Branches;
    const std::string codes = BranchCodesText();
    Input.Add(FromField(), codes, std::string(BaseBranch));
    Input.Add(ToField(), codes, std::string(BaseBranch));
    Input.Hint = "Move all " + words.Toys + " and " + words.Members + " in a " + words.Branch +
                 " to another " + words.Branch +
                 ". Nothing is deleted, and the history records still show that borrows were made "
                 "at the old " +
                 words.Branch + ". You are asked to confirm after you click [Ok].";
}

bool TBranchToBranchUI::CheckInput() {
    const int from = Input.IndexOf(FromField());
    const int to = Input.IndexOf(ToField());
    // A code that was not offered already carries its field's message.
    if (Input.HasErrors()) return false;
    // Branch codes have at most four letters, so the first four characters hold the whole code.
    From = Input.Value(from).substr(0, 4);
    To = Input.Value(to).substr(0, 4);
    // Both fields start at Base, so a form sent unchanged is refused here.
    if (From == To) {
        Input.SetError(from, "You have chosen the same " + Program().vocabulary->Branch);
        return false;
    }
    // Both codes are tested before returning, so each missing branch gets its own message.
    bool valid = true;
    for (const auto& [field, code] : {std::pair{from, From}, std::pair{to, To}}) {
        if (IsBranchNow(code)) continue;
        Input.SetError(field,
                       "There is no " + Program().vocabulary->Branch + " " + code + " any more");
        valid = false;
    }
    return valid;
}

bool TBranchToBranchUI::Execute() {
    // Whatever happens, showing the screen again shows the form, never a second move.
    Valid = false;
    const TVocabulary& words = *Program().vocabulary;
    // A negative number stands for failure, so an exception and a negative result from MoveBranch
    // end at the same error page below.
    std::int64_t moved = -1;
    try {
        // These counts serve the empty check and the question; the closing message uses the number
        // MoveBranch returns.
        const TBranchCounts counts = BranchCounts(From);
        if (counts.toys + counts.members == 0) {
            ShowUserMessage(TMessageKind::Information, "There are no " + words.Toys + " or " +
                                                           words.Members + " in " +
                                                           words.Branch + " " + From + ".");
            ShowInputPage();
            return false;
        }
        if (!AskUserYesNo("Move " + std::to_string(counts.toys) + " " + words.Toys + " and " +
                          std::to_string(counts.members) + " " + words.Members + " from " +
                          words.Branch + " " + From + " to " + To + "?")) {
            ShowInputPage();
            return false;
        }
        ShowWaitPage(Host());
        moved = MoveBranch(From, To);
    } catch (const std::exception& e) {
        Logger().error(e);
        moved = -1;
    }
    if (moved < 0) {
        WriteErrorPage(2, "There was an error moving records from branch " + From + " to " + To,
                       Document);
        return false;
    }
    MessagePage(Document,
                "Moved " + std::to_string(moved) + " records from " + words.Branch + " " + From +
                    " to " + To,
                "branches.png");
    StatusText.clear();
    return true;
}

}  // namespace playdex
