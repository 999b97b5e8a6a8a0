/*
 * Drives the program's window, whose visible part is a page in the browser. HandleEvent takes what
 * the user did as JSON and passes it to the current screen of navigation_ or to a menu command;
 * ShowCurrentScreen then loads the screen's document into viewer_. The surroundings of the page
 * (tool bar, panels, title, history position) go out through push_. After such an action
 * HandleEvent publishes the navigation, flushes the status and answers, in that order. Questions
 * reach modal_ through ModalShown, which flushes the status first.
 */
#include "app/main_window.h"

#include <malloc.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/desktop.h"
#include "base/logging.h"
#include "base/maker.h"
#include "base/program.h"
#include "base/status.h"
#include "base/text.h"
#include "base/vocabulary.h"
#include "db/database_file.h"
#include "framework/framework_exceptions.h"
#include "framework/page_framework.h"
#include "html/html_text.h"
#include "html/print_style.h"
#include "images/toy_pictures.h"
#include "pages/error_report.h"
#include "pages/graph_actions.h"
#include "screens/base_screens.h"
#include "screens/locate_database_dialog.h"
#include "screens/thumbnail_viewer_dialog.h"
#include "ui/error_pages.h"
#include "ui/screen_factory.h"
#include "ui/screen_pages.h"
#include "web/downloads.h"
#include "web/modal_loop.h"
#include "web/push_channel.h"
#include "web/viewer.h"

namespace playdex {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// Key codes as the browser reports them. Plus and minus are those of the main keyboard; the
// numeric pad sends other codes.
constexpr int KeyF5 = 116;
constexpr int KeyF9 = 120;
constexpr int KeyPlus = 187;
constexpr int KeyMinus = 189;

// uordblks counts bytes handed out and not yet freed, so memory the allocator keeps for reuse is
// not in the figure. Part of a kilobyte is dropped: 2047 bytes give 1.
long HeapInUseKilobytes() {
    return static_cast<long>(mallinfo2().uordblks / 1024);
}

}  // namespace

// The first reading is kept apart from the ring, so later samples cannot overwrite it.
TMemoryHistory::TMemoryHistory() : started_(Now()), start_(HeapInUseKilobytes()) {}

// The ring grows up to Capacity, and after that a new reading replaces the oldest, which is the
// one at next_. With a Capacity of 3 and next_ starting at 0, the readings 1, 2, 3, 4 leave 4 2 3
// in the ring and next_ at 1.
void TMemoryHistory::Sample() {
    long value = HeapInUseKilobytes();
    if (ring_.size() < Capacity) {
        ring_.push_back(value);
    } else {
        ring_[next_] = value;
        next_ = (next_ + 1) % Capacity;
    }
}

// Until the ring is full next_ has not moved and the walk starts at the first reading; after that
// it starts at the oldest. A ring of 4 2 3 with next_ at 1 gives 2 3 4, after start_. An empty
// ring skips the loop, so there is no remainder by zero.
std::vector<long> TMemoryHistory::InTimeOrder() const {
    std::vector<long> values{start_};
    for (std::size_t i = 0; i < ring_.size(); ++i)
        values.push_back(ring_[(next_ + i) % ring_.size()]);
    return values;
}

TfrmPlaydex::TfrmPlaydex(const TScreenFactory& factory, TViewer& viewer, TPushChannel& push,
                         TModalLoop& modal, TDownloads& downloads)
    : viewer_(viewer),
      push_(push),
      modal_(modal),
      downloads_(downloads),
      navigation_(factory, *this),
      toolbar_(MainMenu()),
      viewerMenu_(ViewerMenu()) {
    // The panels by index: 0 for help and the screen's status text, 1 for the percentage, 2 for
    // the time remaining and 3 for the status.
    app_.OnStatusChange = [this](const std::string& text) { SetPanel(3, text); };
    app_.OnHelpChange = [this](const std::string& text) { SetPanel(0, text); };
    // 99 shows as "99%"; 100 or more gives an empty text, which clears the panel.
    app_.OnPercentageChange = [this](int percent) {
        SetPanel(1, percent < 100 ? std::to_string(percent) + "%" : "");
    };
    app_.OnTimeRemaining = [this](int, const std::string& text) { SetPanel(2, text); };
    app_.OnTitleChange = [this](const std::string& text) {
        push_.Push({{"type", "title"}, {"text", text}});
    };
    app_.OnBusyChange = [this](bool busy) {
        push_.PushStatus("busy", {{"type", "busy"}, {"on", busy}});
    };
    app_.OnAskUser = [this](const std::string& text) { return AskUser(text); };
    app_.OnShowMessage = [this](TMessageKind kind, const std::string& text) {
        ShowMessage(kind, text);
    };
    app_.OnConfigChange = [this] { AppConfigChange(); };
    // The old screen's text goes at once; ShowCurrentScreen fills in the new screen's.
    navigation_.OnNavigate = [this] { SetStatusText(""); };
    formHelper_.OnIntitalActivation = [this] { FormHelperIntitalActivation(); };
    formHelper_.OnFilesDropped = [this](const std::vector<TDroppedFile>& files) {
        FormHelperFilesDropped(files);
    };
    // This and the next slot are shared by the whole program and lead back into this window, so
    // the destructor has to undo both.
    WindowApp() = &app_;
    MemoryHistorySource() = [this] {
        return TMemoryHistoryReading{memory_.Started(), memory_.InTimeOrder()};
    };
    // The shell gets its first tool bar and viewer menu from these two calls. Later changes go out
    // as small "item" messages or by publishing again.
    PublishToolbar();
    PublishViewerMenu();
}

TfrmPlaydex::~TfrmPlaydex() {
    // The function stored here captures this window and reads memory_, so it must go before the
    // window does.
    MemoryHistorySource() = nullptr;
    // Cleared only while it still points to this window, so that a slot taken over by another one
    // is left alone.
    if (WindowApp() == &app_) WindowApp() = nullptr;
}

json TfrmPlaydex::ItemState(const TMenuItem& item) {
    json state = {{"id", item.id},
                  {"caption", item.caption},
                  {"hint", item.hint},
                  {"shortcut", item.shortcut},
                  {"hidden", item.hidden},
                  {"enabled", item.enabled},
                  {"separator", item.separator}};
    // The key is left out, not sent empty, for an item without a browser value.
    if (!item.browser.empty()) state["browser"] = item.browser;
    return state;
}

void TfrmPlaydex::PublishToolbar() {
    // A button without a picture gets an empty address, not a bare "/images/".
    auto images = [](const std::string& name) { return name.empty() ? "" : "/images/" + name; };
    json buttons = json::array();
    for (const TToolButton& button : toolbar_) {
        json items = json::array();
        for (const TMenuItem& item : button.items) items.push_back(ItemState(item));
        // Back takes its state from backEnabled_, because SetBack does not touch toolbar_. With
        // button.enabled instead, publishing again would put Back into the state the menu was
        // built with.
        buttons.push_back({{"id", button.id},
                           {"caption", button.caption},
                           {"hint", button.hint},
                           {"icon", images(button.icon)},
                           {"separator", button.separator},
                           {"hidden", button.hidden},
                           {"enabled", button.id == "mnuBack" ? backEnabled_ : button.enabled},
                           {"items", items}});
    }
    push_.SetToolbar(buttons,
                     {{"id", "imgLogo"}, {"icon", "/images/logo.png"}, {"hint", "About Playdex"}});
}

// The index must name an existing panel; the callers here use 0 to 3. A text that already stands
// is not sent again.
void TfrmPlaydex::SetPanel(int index, const std::string& text) {
    std::string& shown = panels_[static_cast<std::size_t>(index)];
    if (shown == text) return;
    // A list steps its percentage once a row: a new one is passed on at most every 50 ms. One
    // passed over is not taken as shown, so the next step after the pause goes out.
    const auto now = std::chrono::steady_clock::now();
    // With a delay of 50 ms, if "10%" passes at 0 ms then "11%" at 20 ms is dropped and "12%" at
    // 60 ms passes. An empty text skips this test, so clearing the percentage is not held back.
    if (index == 1 && !text.empty()) {
        if (now - percentPassed_ < TPushChannel::StatusDelay) return;
        percentPassed_ = now;
    }
    shown = text;
    // A short event sets its texts ("Searching database...") several times before it ends: the
    // shell hears what stands, when the event ends or within 50 ms.
    push_.PushStatus("panel" + std::to_string(index),
                     {{"type", "panel"}, {"index", index}, {"text", text}});
}

// Code that asks the user something takes the modal loop from here and not from modal_ directly,
// or the panels could lag behind the question.
TModalLoop& TfrmPlaydex::ModalShown() {
    // What the status bar says belongs with the question.
    push_.FlushStatus();
    return modal_;
}

void TfrmPlaydex::SetStatusText(const std::string& text) {
    SetPanel(0, text);
}

// backEnabled_ is the one record of Back's state: MenuCommand and BrowserHistoryStep test it
// before they go back. The browser is told only when it changes.
void TfrmPlaydex::SetBack(bool enabled) {
    if (enabled == backEnabled_) return;
    backEnabled_ = enabled;
    push_.Push({{"type", "item"}, {"id", "mnuBack"}, {"enabled", enabled}});
}

// Searches the items under the tool buttons, then the viewer's menu, and returns the first match.
// The tool buttons themselves are not searched. The pointer leads into those lists, so it must not
// be kept across a change of them.
TMenuItem* TfrmPlaydex::FindItem(const std::string& id) {
    for (TToolButton& button : toolbar_)
        for (TMenuItem& item : button.items)
            if (item.id == id) return &item;
    for (TMenuItem& item : viewerMenu_)
        if (item.id == id) return &item;
    return nullptr;
}

void TfrmPlaydex::SetItemEnabled(const std::string& id, bool enabled) {
    // MenuCommand tests this flag; the message below changes what the browser shows.
    if (TMenuItem* item = FindItem(id)) item->enabled = enabled;
    push_.Push({{"type", "item"}, {"id", id}, {"enabled", enabled}});
}

void TfrmPlaydex::EnableSelfTest() {
    // The item gets its command and screen code here as well as becoming visible, since
    // RunMenuItem reads both when it is chosen.
    if (TMenuItem* item = FindItem("mnuTest")) {
        item->hidden = false;
        item->command = TMenuCommand::SelfTest;
        item->code = ScreenCode::SelfTest;
    }
    PublishToolbar();
}

void TfrmPlaydex::UpdateTitle() {
    const auto& user = Program().userConfig;
    // Without user settings the title is "Playdex - Lendora".
    app_.SetTitle("Playdex - " + (user ? user->TitleBar : std::string("Lendora")));
}

// The title and the outside links come before the return because they are brought up to date even
// without user settings; the viewer then keeps the font it has.
void TfrmPlaydex::AppConfigChange() {
    UpdateTitle();
    ShowOutsideLinks();
    const auto& user = Program().userConfig;
    if (!user) return;
    viewer_.SetDefFontName(user->FontName);
    viewer_.SetDefFontSize(user->FontSizeScreen);
    viewer_.SetNoLinkUnderline(!user->UnderlineLinks);
}

// A menu item that would open an address the settings leave empty is not shown.
void TfrmPlaydex::ShowOutsideLinks() {
    const TOutsideAddresses addresses = OutsideAddresses();
    const std::pair<const char*, bool> items[] = {{"mnuNews", !addresses.News.empty()},
                                                  {"mnuUpgrade", !addresses.Upgrade.empty()}};
    for (const auto& [id, shown] : items) {
        TMenuItem* item = FindItem(id);
        // hidden == !shown means the item already stands as it should. With an address filled in,
        // shown is true, and an item that is not hidden is passed over without a message.
        if (!item || item->hidden == !shown) continue;
        item->hidden = !shown;
        push_.Push({{"type", "item"}, {"id", id}, {"hidden", item->hidden}});
    }
}

void TfrmPlaydex::ApplyVocabulary() {
    // The vocabulary must have been loaded before this is called. With the default words the menus
    // are left as built and nothing is sent.
    const TVocabulary& words = *Program().vocabulary;
    if (IsDefaultVocabulary(words)) return;
    ApplyVocabularyToMenu(toolbar_, words.Toy, words.Toys);
    for (TToolButton& button : toolbar_)
        if (button.id == "butMembers") button.caption = words.Members;
    PublishToolbar();
}

// Picks a font size to suit the width of the user's screen. Widths are matched exactly: 800 gives
// 8 and 1024 gives 9, while 1280 or an unlisted width gives 10.
void TfrmPlaydex::FormShow() {
    int width = app_.ScreenWidth;
    int size = 10;
    if (width == 320 || width == 640 || width == 720)
        size = 7;
    else if (width == 800 || width == 848)
        size = 8;
    else if (width == 1024)
        size = 9;
    // This default has to come before the configuration is applied, as AppConfigChange replaces it
    // with the user's own size.
    viewer_.SetDefFontSize(size);
    app_.ConfigChanged();
    memory_.Sample();
    TProgram& program = Program();
    // Written at the start, so that "N" is what stands if the program ends before anything else
    // sets the value.
    if (program.screenMemory && program.userConfig && program.userConfig->UIMemory)
        program.screenMemory->WriteString("App", "CleanExit", "N");
}

void TfrmPlaydex::ShowFirstPage() {
    app_.ConfigChanged();
    navigation_.GoToScreen(ScreenCode::Welcome, "", false);
    ShowCurrentScreen();
    // This does not run inside HandleEvent, which would publish the navigation at its end, so it
    // is done here.
    PublishNavigation();
}

// The common last step of whatever changes the screen or its document. It loads the document into
// the viewer, then sets the status text, Back and the progress panels to match.
void TfrmPlaydex::ShowCurrentScreen() {
    memory_.Sample();
    // Comes before Current() is read, so that a change of screen made by the message is seen
    // below.
    navigation_.ProcessQueuedMessage();
    TUI* screen = navigation_.Current();
    if (screen) {
        try {
            // Rounded down and then one added, so that a small page does not show as 0: 2500 bytes
            // give 3Kb and an empty page gives 1Kb.
            const std::size_t size = screen->Document.GetText().size();
            app_.SetStatus("Show document " + std::to_string(size / 1024 + 1) + "Kb");
            screen->LoadDocument(viewer_);
            memory_.Sample();
        } catch (const std::exception& e) {
            // The error stops here: callers do not see it, and the panels and Back are still set
            // for the screen.
            Logger().error(e);
        }
        SetStatusText(screen->StatusText);
        // Back is enabled on every screen but the welcome screen.
        SetBack(dynamic_cast<TUIWelcome*>(screen) == nullptr);
        SetPanel(1, "");
        SetPanel(2, "");
    } else {
        ShowErrorMessage(2, "There is no interface object to display");
    }
    app_.SetStatus("");
}

// Opens a page of the page framework by its name, which travels as the data of the FrameworkPage
// screen. An exception on the way ends as an error report in the viewer.
void TfrmPlaydex::ShowFrameworkPage(const std::string& name) {
    try {
        memory_.Sample();
        navigation_.GoToScreen(ScreenCode::FrameworkPage, name, false);
        memory_.Sample();
        ShowCurrentScreen();
        memory_.Sample();
    } catch (const std::exception& e) {
        ShowErrorReport(e);
    }
}

// Puts the html straight into the viewer. The navigation and the current screen do not change, so
// the next ShowCurrentScreen replaces it.
void TfrmPlaydex::ShowGenerator(const std::string& html) {
    // A wait page stands for a while: its status goes with it.
    push_.FlushStatus();
    viewer_.LoadFromString(html);
}

// The browser prints the page, with its own print dialog every time: a page cannot print
// without it, so Alt (all pages) changes nothing.
void TfrmPlaydex::PrintDocument(bool) {
    TUI* screen = navigation_.Current();
    if (!screen) return;
    try {
        // Must come before the text is taken: page below is a reference to the document's text,
        // not a copy, so the document has to stay unchanged until LoadForPrint has used it.
        screen->PrepareForPrint();
        const auto& user = Program().userConfig;
        TPrintLayout layout;
        layout.portrait = screen->Portrait;
        layout.header = screen->PrintHeader;
        layout.footerDate = screen->PrintFooterDate;
        const std::string& page = screen->Document.GetText();
        layout.title = PrintTitleOf(page);
        layout.organisation = user ? user->TitleBar : std::string();
        layout.fontName = viewer_.DefFontName();
        // Without user settings the print is made in size 12.
        layout.fontSize = user ? user->FontSizePrinter : 12;
        layout.printedAt = FormatDateTime("d mmmm yyyy  hh:nn", Now());
        // The viewer keeps showing the page as printed until the next page.
        int version = viewer_.LoadForPrint(page, PrintStyleSheet(layout));
        // The version returned for the print page goes with the message, so that it names the page
        // to be printed.
        push_.Push({{"type", "print"}, {"version", version}});
    } catch (const std::exception& e) {
        Logger().error(e);
    }
}

// The content is handed over to downloads_, and the browser is sent just the address to fetch it
// from.
void TfrmPlaydex::OfferDownload(const std::string& fileName, std::string content,
                                const std::string& contentType) {
    std::string address = downloads_.Offer(fileName, std::move(content), contentType);
    push_.Push({{"type", "download"}, {"url", address}});
}

// The level decides the kind of box and its title, through TBugReport; the text shown is the cause
// alone.
void TfrmPlaydex::ShowErrorMessage(int level, const std::string& cause) {
    TBugReport report{level, cause, ""};
    ModalShown().Ask("message", report.MessageBoxType(), report.Title(), cause, {"OK"}, "OK");
}

std::optional<TChosenFile> TfrmPlaydex::ChooseFile(const std::string& title,
                                                   const std::string& accept) {
    return ModalShown().ChooseFile(title, accept);
}

TModalResult TfrmPlaydex::ShowModal(TModalDialog& dialog) {
    return ModalShown().ShowModal(dialog);
}

void TfrmPlaydex::ShowMessage(TMessageKind kind, const std::string& text) {
    switch (kind) {
        case TMessageKind::Information:
            ModalShown().Ask("message", "information", "Information", text, {"OK"}, "OK");
            break;
        case TMessageKind::Warning:
            ModalShown().Ask("message", "warning", "Warning", text, {"OK"}, "OK");
            break;
        case TMessageKind::Error:
            ModalShown().Ask("message", "error", "Error", text, {"OK"}, "OK");
            break;
    }
}

bool TfrmPlaydex::AskUser(const std::string& text) {
    // Only the answer "Yes" counts as consent; whatever else comes back gives false.
    return ModalShown().Ask("question", "information", "Playdex", text, {"Yes", "No"}, "No") ==
           "Yes";
}

void TfrmPlaydex::OpenDocument(const std::string& address) {
    push_.Push({{"type", "open"}, {"url", address}});
}

// Called from catch blocks, so a std::exception met while reporting is caught here too. The report
// goes to the viewer and not into the screen's document, so it stands until the next page is
// loaded.
void TfrmPlaydex::ShowErrorReport(const std::exception& e) {
    try {
        const fs::path& folder = Program().folders.errorReports;
        MakePrivateFolder(folder);
        fs::path file = NewErrorReportPath(folder);
        std::string page = RenderErrorReport(e, file.string());
        // A report that cannot be saved is still shown.
        if (!SaveErrorReport(file, page))
            Logger().error("Cannot write the error report \"" + file.string() + "\"");
        viewer_.LoadFromString(page);
    } catch (const std::exception& failure) {
        // The failure to report goes to the log, while the plain page below tells of the original
        // exception.
        Logger().error(failure);
        THTMLGenerator page;
        WriteExceptionPage("Showing an error report", e, page);
        viewer_.LoadFromString(page.GetText());
    }
}

void TfrmPlaydex::ClearImageCache() {
    // Read before the limit is set to 0, so that it can be put back once the pictures have been
    // let go.
    int count = viewer_.ImageCacheCount();
    viewer_.SetImageCacheCount(0);
    viewer_.SetImageCacheCount(count);
}

// Reopens the database, drops the cached pictures and returns to the welcome screen. False means
// the reopening failed and its error report is already in the viewer, so a caller must not go on
// to another screen.
bool TfrmPlaydex::Pause() {
    SetProgress(*this, "Closing database...", 0.33);
    memory_.Sample();
    try {
        ReopenDatabase();
    } catch (const std::exception& e) {
        Logger().error(e);
        ShowErrorReport(e);
        return false;
    }
    memory_.Sample();
    SetProgress(*this, "Clearing image cache...", 0.66);
    ClearImageCache();
    memory_.Sample();
    navigation_.GoToScreen(ScreenCode::Welcome, "", false);
    ShowCurrentScreen();
    return true;
}

void TfrmPlaydex::LogActiveScreen() {
    TUI* screen = navigation_.Current();
    // Logged as an error, next to the exception, so that the log tells which screen was open.
    Logger().error(screen ? "uiActive = " + screen->ClassName() + " " + screen->DocumentTitle()
                          : "uiActive = nil");
}

void TfrmPlaydex::ExploreFolder(const std::string& path) {
    // The path can come from a link in a page, so it is checked before it is used. A path outside
    // the program's folders, or one that is no folder, is passed over silently.
    if (!Program().folders.IsInsideProgramFolders(path) || !fs::is_directory(path)) return;
    if (!DesktopPresent()) {
        Logger().info("No desktop to open the folder \"" + path + "\" on");
        return;
    }
    if (!OpenWithDesktop(path)) Logger().warn("Cannot open the folder \"" + path + "\"");
}

// Sorts a clicked link into three kinds: a file link, an outside address for the browser to open,
// and the rest, which the current screen handles itself. Only the last kind shows the screen
// again.
void TfrmPlaydex::BrowserHotSpotClick(const std::string& link) {
    try {
        if (StartsWith(link, "file://")) {
            Logger().info("Opening file " + link);
            std::string path = FileLinkToPath(link);
            // A file link to a folder is followed; one to a single file opens nothing.
            if (!path.empty() && fs::is_directory(path)) ExploreFolder(path);
            return;
        }
        std::string first7 = link.substr(0, 7);
        if (first7 == "http://" || first7 == "mailto:" || StartsWith(link, "https://")) {
            Logger().info("Opening link " + link);
            OpenDocument(link);
            return;
        }
        TUI* screen = navigation_.Current();
        if (!screen) return;
        // A refused link leaves a "Minor Error" page in the screen's document: show it.
        screen->Click(link);
        ShowCurrentScreen();
    } catch (const std::exception& e) {
        Logger().error(e);
        LogActiveScreen();
        Logger().info("Link clicked = " + link);
        ShowErrorReport(e);
    }
}

// A form sent with "post" goes to the page framework as an action with parameters. One sent in
// another way goes to the current screen's ProcessForm with the button's name.
void TfrmPlaydex::BrowserFormSubmit(const std::string& action, const std::string& target,
                                    const std::string& method, const TFormFields& pairs) {
    Logger().debug("-");
    if (method == "post") {
        try {
            TUI* screen = navigation_.Current();
            if (!screen) return;
            // The action writes its answer into this screen's document, so the old page has to go
            // first.
            screen->Clear();
            std::string word;
            TParameterList parameters;
            splitURL(action, word, parameters);
            // The form's fields follow the parameters from the action's address. A name found in
            // both is in the list twice, the address's value first.
            for (const auto& [name, value] : pairs.Pairs()) parameters.emplace_back(name, value);
            // An action nobody knows gets a page of its own in the screen's document, shown below
            // like a normal answer, and not an error report.
            try {
                PageFramework()->dispatchForm(*screen, word, parameters, target);
            } catch (const EUnknownActionException& e) {
                ShowMissingAction(*screen, e);
            }
            ShowCurrentScreen();
        } catch (const std::exception& e) {
            Logger().error(e);
            ShowErrorReport(e);
        }
        return;
    }
    std::string button = pairs.Value("button");
    // With no button and a search box that is empty or holds just blanks there is nothing to do,
    // and the page stays as it is.
    if (button.empty() && Trim(pairs.Value("search")).empty()) return;
    try {
        if (TUI* screen = navigation_.Current()) screen->ProcessForm(button, pairs);
        ShowCurrentScreen();
    } catch (const std::exception& e) {
        LogActiveScreen();
        Logger().error("button pressed = " + button);
        Logger().error("Form data = " + pairs.CommaText());
        Logger().error(e);
        ShowErrorReport(e);
    }
}

// Answers the request once on each path: with the picture when the framework draws it, otherwise
// with the refusal at the end. A graph that fails to draw is logged and also ends there, so the
// browser is not left waiting.
void TfrmPlaydex::BrowserImageRequest(TEvent& event, const std::string& source) {
    Logger().debug("HTMLViewer is waiting for image \"" + source + "\"");
    if (PageFramework() && StartsWith(source, "graph")) {
        try {
            TMemoryStream image;
            if (PageFramework()->drawGraph(source, image)) {
                TEventReply reply;
                reply.content = std::move(image.bytes);
                reply.contentType = image.contentType;
                event.Answer(std::move(reply));
                return;
            }
        } catch (const std::exception& e) {
            Logger().warn("Cannot draw the picture \"" + source + "\"");
            Logger().warn(e.what());
        }
    }
    event.Answer(Refusal(404, "No picture is drawn for \"" + source + "\""));
}

void TfrmPlaydex::RefreshDocument() {
    if (TUI* screen = navigation_.Current()) {
        try {
            screen->Clear();
            screen->GenerateDocument();
        } catch (const std::exception& e) {
            Logger().error(e);
            // The error takes the place of the page in the screen's document, so the call below
            // shows it. No report file is written for it.
            WriteExceptionPage("Refreshing the page", e, screen->Document);
        }
    }
    ShowCurrentScreen();
}

void TfrmPlaydex::FormKeyUp(int key, bool ctrl) {
    if (key == KeyF5) {
        RefreshDocument();
    } else if (key == KeyF9) {
        // Goes through the menu item, so F9 does nothing while that item is hidden or disabled.
        MenuCommand("mnuToyCreate", false, false);
    } else if (ctrl && (key == KeyPlus || key == KeyMinus)) {
        // The keys stop at 20 and 8. A size of 7, which FormShow can set, grows to 8 with plus but
        // does not shrink with minus. The new size is not written to the user's settings here,
        // unlike in ChooseFont.
        int size = viewer_.DefFontSize();
        if (key == KeyPlus && size < 20) viewer_.SetDefFontSize(size + 1);
        if (key == KeyMinus && size > 8) viewer_.SetDefFontSize(size - 1);
        viewer_.Reload();
    }
}

void TfrmPlaydex::BrowserKeyUp(int key) {
    try {
        TUI* screen = navigation_.Current();
        // The page is loaded again only if the screen says it used the key. An exception is logged
        // without an error report, so the page stays in view.
        if (screen && screen->KeyPress(key)) ShowCurrentScreen();
    } catch (const std::exception& e) {
        Logger().error(e);
        LogActiveScreen();
        Logger().info("Key pressed = " + std::to_string(key));
    }
}

// Shows the screen when GoToScreen succeeds. With always set it also does so when that returns
// false, which shows whatever screen is then current.
void TfrmPlaydex::GoToScreenAndShow(std::uint8_t code, const std::string& data, bool push,
                                    bool always) {
    try {
        bool shown = navigation_.GoToScreen(code, data, push);
        if (shown || always) ShowCurrentScreen();
    } catch (const std::exception& e) {
        Logger().error(e);
        ShowErrorReport(e);
    }
}

void TfrmPlaydex::OpenHelpPage(const std::string& itemId, const std::string& file) {
    // Stays false when GoToScreen throws as well, so a help page that cannot be opened has its
    // menu item disabled in both cases.
    bool found = false;
    try {
        found = navigation_.GoToScreen(ScreenCode::Help, file, false);
        ShowCurrentScreen();
    } catch (const std::exception& e) {
        Logger().error(e);
        ShowErrorReport(e);
    }
    if (!found) {
        Logger().warn(itemId == "mnuUserGuide" ? std::string("Disabling help menu")
                                               : "Disabling help menu for " + file);
        SetItemEnabled(itemId, false);
    }
}

// Goes back one screen, or straight to the welcome page when the stack is empty or Alt or Ctrl was
// held.
void TfrmPlaydex::Back(bool altOrCtrl) {
    if (navigation_.StackEmpty() || altOrCtrl) {
        SetBack(false);
        ShowFrameworkPage("welcome");
        return;
    }
    if (navigation_.PopScreen())
        ShowCurrentScreen();
    else
        ShowErrorMessage(2, "There was an error when popping the UI Stack");
}

// ---- the browser's history

void TfrmPlaydex::BrowserHistoryStep(int step) {
    // Only the sign counts: -3 goes back one screen just as -1 does, and 0 does nothing.
    if (step < 0) {
        // As the tool bar's Back, which is disabled on the welcome screen.
        if (backEnabled_) Back(false);
    } else if (step > 0) {
        if (navigation_.Forward()) ShowCurrentScreen();
    }
}

// Used both for the "history" message and in the answer to an event, so the browser gets the same
// values either way.
json TfrmPlaydex::NavigationReport() const {
    return {{"position", navigation_.StackSize()},
            {"forward", navigation_.ForwardSize()},
            {"serial", navigation_.Serial()}};
}

void TfrmPlaydex::PublishNavigation() {
    // The serial stands for the state of the navigation last sent, so calling this when nothing
    // has moved sends nothing.
    if (navigation_.Serial() == publishedSerial_) return;
    publishedSerial_ = navigation_.Serial();
    json message = NavigationReport();
    message["type"] = "history";
    push_.Push(message);
}

// Does what a menu item stands for. It does not look at hidden or enabled; MenuCommand has done
// that. copyOutcome matters to the two copy commands alone.
void TfrmPlaydex::RunMenuItem(const TMenuItem& item, const std::string& copyOutcome) {
    using C = TMenuCommand;
    switch (item.command) {
        case C::None:
            break;
        case C::Screen:
            GoToScreenAndShow(item.code, item.data, item.push, item.always);
            break;
        case C::Page:
            ShowFrameworkPage(item.data);
            break;
        case C::Pause:
            Pause();
            break;
        case C::PauseThenScreen:
            // The screen is opened only when the database was reopened; otherwise the error report
            // from Pause would be replaced at once.
            if (Pause()) GoToScreenAndShow(item.code, "", item.push, false);
            break;
        case C::HelpPage:
            OpenHelpPage(item.id, item.data);
            break;
        case C::PictureCatalogue:
            // The picture catalogue report definition comes with the report designer.
            GoToScreenAndShow(ScreenCode::PictureCatalogue, "", false, false);
            break;
        case C::OpenNews:
            // The address is read again here, since the settings may have changed after
            // ShowOutsideLinks last set the item.
            if (std::string address = OutsideAddresses().News; !address.empty())
                OpenDocument(address);
            break;
        case C::OpenUpgrade:
            if (std::string address = OutsideAddresses().Upgrade; !address.empty())
                OpenDocument(WithProgramVersion(address));
            break;
        case C::ExploreLogs:
            ExploreFolder(Program().folders.logs.string());
            break;
        case C::ExploreErrorReports:
            ExploreFolder(Program().folders.errorReports.string());
            break;
        case C::PrinterSetup:
            ModalShown().Ask(
                "message", "information", "Printer setup",
                "Choose the printer and its settings in your browser's print dialog when "
                "you print.",
                {"OK"}, "OK");
            break;
        case C::ThumbnailViewer: {
            TfThumbnailViewer viewer(&app_);
            ShowModal(viewer);
            break;
        }
        case C::PublishCatalogue:
        case C::ExportAtom:
        case C::ExportCsv:
            // Not built yet.
            GoToScreenAndShow(ScreenCode::UnderDevelopment, "", false, true);
            break;
        case C::SelfTest:
            GoToScreenAndShow(item.code, "", true, true);
            break;
        case C::LocateDatabase: {
            TfrmLocateDatabase dialog;
            ModalShown().ShowModal(dialog);
            break;
        }
        // The buttons for these are handled by their ids in MenuCommand, before an item is looked
        // up, so nothing is left to do.
        case C::Back:
        case C::Home:
        case C::Print:
            break;
        // Items of the viewer's menu.
        case C::CopySelection:
        case C::CopyAll:
            CopyFromViewer(item.command == C::CopyAll, copyOutcome);
            break;
        case C::ChooseFont:
            ChooseFont();
            break;
        case C::RefreshDocument:
            RefreshDocument();
            break;
        case C::SaveDocument:
        case C::SaveDocumentWithPictures:
            SaveDocument(item.command == C::SaveDocumentWithPictures);
            break;
        case C::ExportTable:
            ExportDocumentTable();
            break;
        case C::ShowXHTML:
            ShowXHTML();
            break;
    }
}

// Back, home, logo and print are known by their ids; other ids are looked up among the menu items.
void TfrmPlaydex::MenuCommand(const std::string& id, bool alt, bool ctrl,
                              const std::string& copyOutcome) {
    if (id == "mnuBack") {
        if (backEnabled_) Back(alt || ctrl);
        return;
    }
    if (id == "mnuHome" || id == "imgLogo") {
        ShowFrameworkPage(id == "imgLogo" ? "about" : "welcome");
        return;
    }
    if (id == "butPrint") {
        PrintDocument(alt);
        return;
    }
    const TMenuItem* item = FindItem(id);
    // The id comes from the browser, whose copy of the menu may be behind, so the flags held here
    // decide.
    if (!item || item->hidden || !item->enabled) return;
    RunMenuItem(*item, copyOutcome);
}

void TfrmPlaydex::FormHelperIntitalActivation() {
    auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::steady_clock::now() - started_)
                    .count();
    Logger().info("Starting Playdex took" + std::string(" ") + std::to_string(took) + "(ms) ");
    std::string caption = std::string("About ") + ProductVersion;
    // Changed in the item as well as in the browser, so that a later PublishToolbar does not bring
    // the old caption back.
    if (TMenuItem* about = FindItem("mnuAbout")) about->caption = caption;
    push_.Push({{"type", "item"}, {"id", "mnuAbout"}, {"caption", caption}});
}

void TfrmPlaydex::FormHelperFilesDropped(const std::vector<TDroppedFile>& files) {
    std::string extension;
    // One kind is chosen for the whole drop, and extension is filled in for the message about
    // unknown files.
    switch (DropKindOf(files, extension)) {
        case TDropKind::Ignore:
            break;
        case TDropKind::Pictures: {
            app_.SetHelp("Making " + std::to_string(files.size()) + " thumbnails...");
            std::vector<TPictureSource> pictures;
            // The saved path says where the picture is, and the user's own file name goes with it
            // because the path has a generated one.
            for (const TDroppedFile& file : files) pictures.push_back({file.path, file.name});
            std::string page;
            {
                TBusyCursor busy(app_);
                page = ThumbnailsFromFiles(pictures, nullptr);
            }
            app_.SetHelp("Created thumbnails.");
            // The result is the name of a framework page; an empty one means there is no page to
            // show.
            if (!page.empty()) ShowFrameworkPage(page);
            break;
        }
        case TDropKind::Unknown: {
            std::string text = "Ignoring the " + std::to_string(files.size()) +
                               " file(s) dropped with extension \"" + extension + "\"";
            Logger().info(text);
            app_.SetHelp(text);
            break;
        }
    }
}

void TfrmPlaydex::HandleDrop(const json& uploads) {
    std::vector<TDroppedFile> files;
    for (const auto& file : uploads)
        files.push_back({file.value("path", ""), file.value("name", "")});
    try {
        // HandleDropFiles takes its list by value, so files still holds the paths needed for the
        // removal below, even after an exception caught here.
        formHelper_.HandleDropFiles(files);
    } catch (const std::exception& e) {
        Logger().error(e);
        ShowErrorReport(e);
    }
    // The uploads were only needed while the drop was handled.
    for (const auto& file : files) {
        // A file that is already gone, or that cannot be removed, does not stop the loop.
        std::error_code ec;
        fs::remove(file.path, ec);
    }
}

// Handles the two events that leave the screen and the navigation alone, so they are answered
// without the steps that end HandleEvent. Another type gets no answer here, so a caller must pass
// on just these two.
void TfrmPlaydex::HandlePassiveEvent(TEvent& event) {
    const json& body = event.body;
    std::string type = body.value("type", "");
    if (type == "width") {
        // An event without a width keeps the value already held.
        app_.ScreenWidth = body.value("width", app_.ScreenWidth);
        event.Answer({});
    } else if (type == "image") {
        BrowserImageRequest(event, body.value("src", ""));
    }
}

// Sends an event to its handler by type and answers it once. Width, image and activate events are
// answered on their own early paths; the handled rest share the closing steps at the end.
void TfrmPlaydex::HandleEvent(TEvent& event) {
    const json& body = event.body;
    std::string type = body.value("type", "");
    if (type == "width" || type == "image") {
        HandlePassiveEvent(event);
        return;
    }
    if (type == "activate") {
        FormActivate();
        event.Answer({});
        return;
    }
    if (type == "drop") {
        HandleDrop(body.value("files", json::array()));
    } else if (type == "click") {
        BrowserHotSpotClick(body.value("href", ""));
    } else if (type == "form") {
        TFormFields pairs;
        // The fields come as an array of name and value pairs, not as an object, so a name can
        // occur more than once.
        for (const auto& pair : body.value("fields", json::array()))
            pairs.Add(pair.at(0).get<std::string>(), pair.at(1).get<std::string>());
        BrowserFormSubmit(body.value("action", ""), body.value("target", ""),
                          body.value("method", ""), pairs);
    } else if (type == "key") {
        int key = body.value("key", 0);
        // The window sees the key first and the screen after it, so a key such as F5 reaches both.
        FormKeyUp(key, body.value("ctrl", false));
        BrowserKeyUp(key);
    } else if (type == "menu") {
        MenuCommand(body.value("item", ""), body.value("alt", false), body.value("ctrl", false),
                    body.value("copy", ""));
    } else if (type == "history") {
        BrowserHistoryStep(body.value("step", 0));
    } else {
        // A file sent for an open-file dialog that has closed is not kept.
        if (type == "chosenfile") TChosenFile(body.value("path", ""), "");
        // An answer whose question is no longer open ends here, and so does an unknown type.
        event.Answer(Refusal(409, "Nothing is waiting for that answer"));
        return;
    }
    PublishNavigation();
    // The status the event left goes out before its answer.
    push_.FlushStatus();
    TEventReply reply;
    // The viewer's version lets the browser see whether the event loaded another page, and the
    // history report where the navigation now stands.
    reply.body = {{"ok", true}, {"version", viewer_.Version()}, {"history", NavigationReport()}};
    event.Answer(reply);
}

}  // namespace playdex
