#pragma once
// The tool bar of the main window and its drop-down menus: captions, hints and what each item does.
#include <cstdint>
#include <string>
#include <vector>

namespace playdex {

// What choosing a menu item does.
enum class TMenuCommand {
    None,    // present without effect
    Screen,  // GoToScreen with the item's code, data and push
    Page,    // ShowFrameworkPage with the item's page
    Pause,   // close and reopen the database
    PauseThenScreen,
    HelpPage,  // a page of the user guide; the item is disabled when it is missing
    PictureCatalogue,
    OpenNews,
    OpenUpgrade,
    ExploreLogs,
    ExploreErrorReports,
    PrinterSetup,
    ThumbnailViewer,
    PublishCatalogue,
    ExportAtom,
    ExportCsv,
    LocateDatabase,  // the dialog "Locate your database"
    SelfTest,        // the test bench, only when the program runs its own tests
    Back,
    Home,
    Print,
    // The viewer's pop-up menu: commands on the page shown.
    CopySelection,
    CopyAll,
    ChooseFont,
    RefreshDocument,
    SaveDocument,
    SaveDocumentWithPictures,
    ExportTable,
    ShowXHTML,
};

struct TMenuItem {
    std::string id;
    std::string caption;
    TMenuCommand command = TMenuCommand::None;
    std::uint8_t code = 0;  // a ScreenCode
    std::string data;       // the page for Page items, the file for HelpPage items
    bool push = false;
    bool always = false;  // show the screen even when the navigation returned false
    std::string hint;
    std::string shortcut;
    bool hidden = false;
    bool enabled = true;
    // What the shell does itself before it sends the item's event: "copy" (the viewer's
    // selected text to the clipboard) or "copyall" (all of it); empty for nothing.
    std::string browser;
    // A dividing line between groups of items, which does nothing.
    bool separator = false;
};

struct TToolButton {
    std::string id;
    std::string caption;
    std::string hint;
    std::string icon;  // the picture's name in the program's images folder
    bool separator = false;
    bool hidden = false;
    bool enabled = true;
    TMenuCommand command = TMenuCommand::None;  // for buttons without a menu
    std::vector<TMenuItem> items;
};

// The tool bar, left to right, with every menu in order.
std::vector<TToolButton> MainMenu();

// The pop-up menu of the viewer (mnuBrowserPopup), top to bottom.
inline constexpr const char* ViewerMenuId = "mnuBrowserPopup";
std::vector<TMenuItem> ViewerMenu();

// Renames the lent items in captions for a vocabulary other than the default one.
void ApplyVocabularyToMenu(std::vector<TToolButton>& toolbar, const std::string& toy,
                           const std::string& toys);

}  // namespace playdex
