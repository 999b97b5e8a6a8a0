#pragma once
// The one context object through which program-wide state is reached. Start-up fills it in,
// shutdown empties it.
#include <memory>
#include <string>
#include <vector>

#include "app/folders.h"
#include "app/screen_memory.h"
#include "app/settings.h"
#include "app/vocabulary.h"
#include "db/database.h"

namespace playdex {

class TApp;
class TFine;
class TPageFramework;

struct TProgram {
    TFolders folders;
    // The font family written into every generated page; the configuration change sets it.
    std::string pageFontName = "Tahoma";
    std::unique_ptr<TVocabulary> vocabulary = std::make_unique<TVocabulary>();
    // Given on the command line: "-debug" and the options of the browser shell.
    bool debug = false;
    // The page framework: its registries, template engine and dispatchers, made at start-up.
    std::unique_ptr<TPageFramework> framework;
    // The status notifier of the main window.
    TApp* app = nullptr;
    // The help page shown last, opened again by the help screen when it is given no page.
    std::string lastHelpPage;
    // The settings in "playdex.ini": section "User" and section "System".
    std::unique_ptr<TUserConfig> userConfig;
    std::unique_ptr<TPlaydexConfig> systemConfig;
    // Remembered form values, read once at start-up.
    std::unique_ptr<TScreenMemory> screenMemory;
    // The database module: the connection and its queries, made at start-up.
    std::unique_ptr<Tcomponents> database;
    // The one fine rule, made from the settings (ApplyFineSettings).
    std::shared_ptr<TFine> fineRule;
    // The branches as read at start-up: "Base=None", then code=name in code order.
    std::vector<std::string> branches;
    // The toy categories as lines "code=name" in code order, read at start-up and again after
    // categories change (LoadCategories).
    std::vector<std::string> categories;
};

TProgram& Program();

}  // namespace playdex
