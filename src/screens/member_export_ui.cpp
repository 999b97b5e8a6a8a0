/*
 * Asks what to export and hands the finished text over as a download. The constructor adds the
 * file name and the choice of members, and Init adds the branch list. CheckInput turns the entries
 * into FileName, Left and Branch, which Execute reads, so it must have run before Execute.
 */
#include "screens/member_export_ui.h"

#include "base/comma_text.h"
#include "base/logging.h"
#include "base/program.h"
#include "domain/branch.h"
#include "domain/branches.h"
#include "html/html_text.h"
#include "screens/member_export.h"
#include "ui/error_pages.h"
#include "ui/screen_pages.h"

namespace playdex {

TExportMembersUI::TExportMembersUI() {
    Input.Title = "Export " + Program().vocabulary->Members + " records";
    Input.Add(FileField, "", DefaultFileName);
    Input.Add(Program().vocabulary->Members, CommaText({ActiveChoice, LeftChoice}), ActiveChoice);
}

// The flag lets Init run repeatedly without adding a second list. It is set even when branches are
// not in use, so the question is settled at the first call.
void TExportMembersUI::AddBranchField() {
    if (FBranchAdded) return;
    FBranchAdded = true;
    if (BranchesInUse()) Input.AddBranchList(true, Host().CurrentBranch());
}

bool TExportMembersUI::Init(std::uint8_t) {
    AddBranchField();
    return true;
}

bool TExportMembersUI::InitFor(std::uint8_t code, const std::string&) {
    return Init(code);
}

bool TExportMembersUI::CheckInput() {
    // A choice that was not offered already carries its field's message.
    if (Input.HasErrors()) return false;
    // The file goes to the browser's downloads: only a plain name is kept, never a folder.
    FileName = ExportFileName(Input.Value(Input.IndexOf(FileField)), DefaultFileName);
    // The field is found by the same vocabulary word that named it in the constructor. Any value
    // other than the "Left" choice means active members.
    Left = Input.Value(Input.IndexOf(Program().vocabulary->Members)) == LeftChoice;
    // Every branch is the starting value, and it stands when there is no branch field or the field
    // is empty.
    Branch = std::string(AllBranches);
    const int branchField = Input.IndexOf(Program().vocabulary->Branch);
    if (branchField >= 0 && !Input.Value(branchField).empty()) Branch = Input.Value(branchField);
    return true;
}

bool TExportMembersUI::Execute() {
    // Showing the screen again shows the form, never a second download.
    Valid = false;
    int count = 0;
    std::string text;
    // The whole text is built before anything is offered, so a failure leads to the error page and
    // no partial file.
    try {
        text = MembersExportText(Left ? TMembersToExport::Left : TMembersToExport::Active, Branch,
                                 &count);
    } catch (const std::exception& e) {
        Logger().error(e);
        Logger().error("Cannot create file " + FileName);
        WriteErrorPage(1, "There was an error while exporting members", Document,
                       ExceptionText(e));
        return false;
    }
    // The text is moved out here and must not be read afterwards; the message below needs only the
    // count.
    Host().OfferDownload(FileName, std::move(text), ContentType);
    MessagePage(Document,
                HTMLEscape("Exported " + std::to_string(count) + " " +
                           Program().vocabulary->Members + " to " + FileName + "."),
                "cancel.png");
    StatusText.clear();
    return true;
}

}  // namespace playdex
