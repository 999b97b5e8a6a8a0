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

// Renames the lent items in captions for a vocabulary other than the default one.
void ApplyVocabularyToMenu(std::vector<TToolButton>& toolbar, const std::string& toy,
                           const std::string& toys);

}  // namespace playdex
