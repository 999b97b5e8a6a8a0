/*
 * Gives screens their default behaviour around one shared page, Document. A clicked link is split
 * into word and data, the word becomes a screen code, and code and data are queued on the host's
 * navigation; form buttons queue screens the same way. Clicks, form buttons and saving reach the
 * window through Host(), so AttachTo must come before them.
 */
#include "ui/screen.h"

#include <filesystem>
#include <map>
#include <memory>
#include <typeinfo>

#include "base/class_name.h"
#include "base/logging.h"
#include "base/program.h"
#include "base/status.h"
#include "html/html_text.h"
#include "ui/error_pages.h"
#include "ui/navigation.h"
#include "ui/saved_page.h"
#include "web/html_viewer.h"
#include "web/served_folder.h"

namespace playdex {

TUI::TUI() = default;
TUI::~TUI() = default;

// Because TUI is polymorphic, typeid yields the run-time class, so a derived screen is named by
// its own class. Inside TUI's constructor or destructor it would still be TUI.
std::string TUI::ClassName() const {
    return ClassNameOf(typeid(*this));
}

// The host is borrowed, not owned, and must outlive its use here. It is null until AttachTo, so a
// screen's constructor cannot call this.
TScreenHost& TUI::Host() const {
    if (!host_) throw ENestedException("The screen " + ClassName() + " is not shown in a window");
    return *host_;
}

void SplitLink(const std::string& link, std::string& word, std::string& data) {
    auto at = link.find("://");
    if (at == std::string::npos) {
        word = link;
        data.clear();
    } else {
        word = link.substr(0, at);
        data = link.substr(at + 3);
    }
}

// Built on the first call and kept, so the returned reference stays valid. Words match case
// exactly, and several may share a code, as "toys" and "ltoys" do.
const std::map<std::string, std::uint8_t>& BaseScreenWords() {
    using namespace ScreenCode;
    static const std::map<std::string, std::uint8_t> table = {
        {"toy", ViewToy},
        {"toys", ToyList},
        {"toyimg", ViewToyImage},
        {"member", ViewMember},
        {"loan", BookIn},
        {"console", Console},
        {"cat", ViewCategory},
        {"catalogue", PictureCatalogue},
        {"branch", ViewBranch},
        {"child", ViewChild},
        {"history", HistoryList},
        {"fee", ViewFee},
        {"exit", Exit},
        {"home", Welcome},
        {"letters", MemberLetters},
        {"calendartoy", ToyCalendar},
        {"loansheet", MemberLoans},
        {"ltoys", ToyList},
        {"due", ToysDueBack},
        {"lhistory", HistoryList},
        {"lbranch", BranchList},
        {"newbranch", CreateBranch},
        {"visits", VisitList},
        {"bookin", BookIn},
        {"bookout", BookOut},
        {"rebook", Rebook},
        {"bookinall", BookInAll},
        {"overdue", OverdueToys},
        {"members", MemberList},
        {"statmem", MostActiveMembers},
        {"stattoy", MostPopularToys},
        {"onloan", ToysOnLoan},
        {"reporttoy", ToyReport},
        {"reportmember", MemberReport},
    };
    return table;
}

// Zero can mean "not listed" because no entry in the table has code 0; a new entry must keep to
// that.
std::uint8_t BaseScreenCodeOf(const std::string& word) {
    const auto& table = BaseScreenWords();
    auto found = table.find(word);
    return found == table.end() ? 0 : found->second;
}

// The table is tried first, then "print", which prints at once and returns Welcome so that Click
// goes on to queue that screen. This base version never returns 0; only an override can send Click
// to its error page.
std::uint8_t TUI::ClickAction(const std::string& word) {
    if (auto code = BaseScreenCodeOf(word)) return code;
    if (word == "print") {
        Host().PrintDocument(false);
        return ScreenCode::Welcome;
    }
    Logger().info("Unknown or un-handled UI type passed to " + ClassName() + ".ClickAction(" +
                  word + ")");
    return ScreenCode::Unknown;
}

bool TUI::Click(const std::string& link) {
    std::string word, data;
    SplitLink(link, word, data);
    std::uint8_t code = ClickAction(word);
    if (code == ScreenCode::Unknown) data = link;
    if (code != 0) {
        Host().Navigation().QueueMessage({code, data});
        return true;
    }
    WriteErrorPage(
        1, "Cannot process a message \"" + link + "\" with object of type \"" + ClassName() + "\"",
        Document);
    return false;
}

// Empties the page only; StatusText and the print settings keep their values.
void TUI::Clear() {
    Document.Clear();
}

void TUI::GenerateDocument() {
    WriteErrorPage(1, "There is nothing for object \"" + ClassName() + "\" to show the user.",
                   Document);
}

bool TUI::Init(std::uint8_t) {
    return true;
}

// Drops the data and calls the virtual Init, so a screen that needs only the code overrides Init,
// and one that needs the data overrides this.
bool TUI::InitFor(std::uint8_t code, const std::string&) {
    return Init(code);
}

bool TUI::KeyPress(int) {
    return false;
}

void TUI::ProcessForm(const std::string& button, const TFormFields& pairs) {
    if (button == "Cancel" || button == "Ok") {
        Host().Navigation().QueueHome();
    } else if (button == "Search") {
        const TVocabulary& words = *Program().vocabulary;
        std::string text = pairs.Value("SearchText");
        std::string type = pairs.Value("SearchType");
        // The posted type is compared with the vocabulary's own words, so the form must offer
        // exactly those. A match with Toys gives 68, with Members 69, and any other text 67.
        std::uint8_t code = type == words.Toys      ? ScreenCode::SearchToys
                            : type == words.Members ? ScreenCode::SearchMembers
                                                    : ScreenCode::SearchAll;
        Host().Navigation().QueueScreen(code, text);
    } else if (UpperCase(button) != "UNKNOWN") {
        Logger().warn("Cannot process a button called \"" + button + "\" with object of type \"" +
                      ClassName() + "\"");
        Host().App().SetHelp("Ignoring button \"" + button + "\"");
    }
}

// Standard exceptions from building or offering the file end as a message box. The handler calls
// Host() too, so a screen without a host still throws.
void TUI::saveToFile(const std::string& fileName, bool withPictures) {
    try {
        if (!withPictures) {
            Host().OfferDownload(fileName, DocumentText(), "text/html; charset=utf-8");
            return;
        }
        // The page and its pictures travel as one archive of the same name.
        const TServedFolder pictures(Program().folders.dataImages);
        const TPageWithPictures saved = PageWithPictures(Document.GetText(), pictures);
        Logger().debug(ClassName() + ".saveToFile() will copy " +
                       std::to_string(saved.pictures.size()) + " picture file(s) from folder \"" +
                       Program().folders.dataImages.string() + "\"");
        std::string archive = PageWithPicturesArchive(saved, fileName);
        // Only the download's name changes: "loans.html" is offered as "loans.zip", while the page
        // inside stays "loans.html". A name without an extension gains ".zip".
        Host().OfferDownload(std::filesystem::path(fileName).replace_extension(".zip").string(),
                             std::move(archive), "application/zip");
    } catch (const std::exception& e) {
        Logger().warn("Cannot save " + ClassName() + " " + StatusText + " to disk");
        Logger().error(e);
        Host().ShowErrorMessage(
            2, "Cannot create the file \"" + fileName + "\".  The error is " + e.what());
    }
}

// A viewer failure is logged at debug level and goes no further, so callers get no sign that the
// page did not load.
void TUI::LoadDocument(THTMLViewer& viewer) {
    try {
        viewer.Clear();
        viewer.LoadFromString(Document.GetText());
    } catch (const std::exception& e) {
        Logger().debug(std::string("Error in Browser - ") + e.what());
    }
}

// Rewrites Document itself, so what is removed stays gone until the page is made again. The
// filtered text is taken before Clear, which would otherwise empty its source.
void TUI::PrepareForPrint() {
    std::string text = RemoveNotForPrint(Document.GetText());
    Document.Clear();
    Document.Append(text);
}

void TUI::pushXHTML(const std::string& text) {
    Document.Append(text);
}

std::string TUI::DocumentTitle() const {
    return GetDocumentTitle(Document.GetText());
}

std::string GetDocumentTitle(const TUI& screen) {
    return screen.DocumentTitle();
}

}  // namespace playdex
