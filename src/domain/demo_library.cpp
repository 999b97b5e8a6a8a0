/*
 * Fills an empty library with made-up records. The emptiness check, the making and the writing
 * share one transaction, and the library state is reloaded only after the commit.
 */
#include "domain/demo_library.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "base/logging.h"
#include "db/database.h"
#include "domain/library_state.h"
#include "domain/made_up_library.h"
#include "domain/user_notices.h"

namespace playdex {

namespace {

// The seed of the demo library: every volunteer who loads it on the same day gets the same one.
constexpr std::uint64_t DemoLibrarySeed = 20240917;

}  // namespace

bool LibraryIsEmpty() {
    // EXISTS gives 1 or 0 and needs to find just one row, so a large table is not counted in full.
    for (const std::string& table : MadeUpLibraryTables())
        if (CountOf("SELECT EXISTS (SELECT 1 FROM " + table + ")") != 0) return false;
    return true;
}

TDemoLibraryLoad LoadDemoLibrary(TDateTime today) {
    TProgramBusy busy;
    TTransaction transaction;
    // Checked inside the transaction that does the writing, so a refusal returns before anything
    // has been made or written.
    if (!LibraryIsEmpty()) {
        Logger().info("The demo library was not loaded: the library is not empty");
        return TDemoLibraryLoad::LibraryNotEmpty;
    }
    TMadeUpLibraryOptions options;
    options.sizes = SmallMadeUpLibrary();
    options.seed = DemoLibrarySeed;
    // The maker takes a whole day number, so any time of day is dropped.
    options.today = static_cast<int>(std::floor(today.value));
    TMadeUpLibrary library(options);
    library.Make();
    library.Write(Components().ABSDatabase);
    transaction.Commit();
    Logger().info("Loaded the demo library, its days counted back from " + IsoDate(today));
    ReloadLibraryState();
    return TDemoLibraryLoad::Loaded;
}

}  // namespace playdex
