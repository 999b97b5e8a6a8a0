/*
 * Fills the welcome, under development and cancelled screens with little more than one call each,
 * while help takes several steps. A clicked help link leaves its page name in the navigation
 * state, Init passes that name to InitFor, and InitFor resolves it to a path and decides whether
 * it may be shown. GenerateDocument then copies that file into the document, so without an earlier
 * successful InitFor it shows the missing-help message.
 */
#include "screens/base_screens.h"

#include <filesystem>
#include <fstream>

#include "base/logging.h"
#include "base/program.h"
#include "base/status.h"
#include "html/html_builders.h"
#include "html/html_text.h"
#include "ui/error_pages.h"
#include "ui/navigation.h"
#include "ui/screen_pages.h"

namespace playdex {

namespace fs = std::filesystem;

bool TUIWelcome::Init(std::uint8_t) {
    StatusText = "Search for " + Program().vocabulary->AToy() +
                 " or Member by typing it's number or name in the search box and click [" +
                 "Search" + "]";
    url_ = "welcome";
    return true;
}

// Change is handled here in full and redraws the page at once; other buttons go on to TUI. An
// empty CurrentBranch is passed on as an empty code.
void TUIWelcome::ProcessForm(const std::string& button, const TFormFields& pairs) {
    if (button == "Change") {
        Host().SetCurrentBranch(pairs.Value("CurrentBranch").substr(0, 4));
        GenerateDocument();
        return;
    }
    TUI::ProcessForm(button, pairs);
}

void TUnderDevelopmentUI::GenerateDocument() {
    ShowUnderDevelopment(*this);
}

void TCancelledUI::GenerateDocument() {
    MessagePage(Document, "Cancelled", "cancel.png");
}

// The returned screen code cannot carry the page name, so it is stored for Init to read.
std::uint8_t THelpUI::ClickAction(const std::string& word) {
    Host().Navigation().lastHelpPage = word;
    return ScreenCode::Help;
}

bool THelpUI::Init(std::uint8_t code) {
    return InitFor(code, Host().Navigation().lastHelpPage);
}

bool THelpUI::InitFor(std::uint8_t, const std::string& data) {
    // The anchor is cut off because it is no part of the file name: "loans.htm#fines" gives
    // "loans.htm", and a name without # stays whole.
    std::string name = data.substr(0, data.find('#'));
    const fs::path& guide = Program().folders.userGuide;
    path_ = (guide / name).string();
    // Only pages that lie in the user guide folder itself are shown.
    fs::path page = (guide / name).lexically_normal();
    // Normalising first resolves any "..", so "../x.htm" has another parent folder and is refused,
    // as is "sub/x.htm".
    found_ = !name.empty() && page.parent_path() == guide.lexically_normal() &&
             fs::is_regular_file(page);
    if (!found_) {
        Logger().warn(std::string("THelpUI") + "  cannot find help file " + path_);
        return false;
    }
    return true;
}

void THelpUI::GenerateDocument() {
    TBusyCursor busy(Host().App());
    Host().App().SetStatus("Reading help...");
    Document.Clear();
    std::ifstream file;
    if (found_) file.open(path_, std::ios::binary);
    if (!file.is_open()) {
        std::string folder = Program().folders.userGuide.string() + "/";
        MessagePage(Document,
                    HTMLEscape("Help files are missing: \r" + path_ +
                               "\r You can find the documentation on the install CD and copy "
                               "them here :\r" +
                               folder),
                    "bug.png");
        Host().App().SetStatus("");
        return;
    }
    const std::string marker = "<!-- base href=\"\" -->";
    bool baseWritten = false;
    std::string line;
    while (std::getline(file, line)) {
        std::string kept;
        for (char c : line) {
            auto code = static_cast<unsigned char>(c);
            // Drops tabs, the carriage return left by binary reading and bytes above 127; form
            // feed (12) stays.
            if ((code >= 32 && code <= 127) || code == 12) kept += c;
        }
        // Only the first marker is replaced, and it must lie within one line.
        if (!baseWritten) {
            if (auto at = kept.find(marker); at != std::string::npos) {
                // The guide's pictures are served by the program under this address.
                kept.replace(at, marker.size(), "<base href=\"/userguide/\" />");
                baseWritten = true;
            }
        }
        Document.Append(kept);
    }
    Host().App().SetStatus("");
}

}  // namespace playdex
