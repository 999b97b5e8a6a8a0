#pragma once
// The one context object through which the program's settings, folders and words are reached.
// Start-up fills it in, shutdown empties it. What belongs to a higher layer is held there: the
// database module (DatabaseModule), the page framework (PageFramework), the branches,
// categories and fine rule (LibraryState); what belongs to the window is held by the window.
#include <memory>

#include "base/folders.h"
#include "base/screen_memory.h"
#include "base/settings.h"
#include "base/vocabulary.h"

namespace playdex {

struct TProgram {
    TFolders folders;
    std::unique_ptr<TVocabulary> vocabulary = std::make_unique<TVocabulary>();
    // Given on the command line: "-debug" and the options of the browser shell.
    bool debug = false;
    // The settings in "playdex.ini": section "User" and section "System".
    std::unique_ptr<TUserConfig> userConfig;
    std::unique_ptr<TPlaydexConfig> systemConfig;
    // Remembered form values, read once at start-up.
    std::unique_ptr<TScreenMemory> screenMemory;
};

TProgram& Program();

}  // namespace playdex
