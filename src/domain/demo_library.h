#pragma once
// The demo library a new volunteer may try the program on: the small made-up library, its dates
// counted back from today, written into the program's own database while that holds nothing yet.
#include "base/date_time.h"

namespace playdex {

// Whether the program's open database has no rows in any table the demo library fills: no toys,
// no members, and no branches, categories, loans, history, visits, children or fees either.
bool LibraryIsEmpty();

enum class TDemoLibraryLoad { Loaded, LibraryNotEmpty };

// Fills the program's database with the demo library in one transaction on the program's own
// connection, then reads the categories and branches again so that they show at once. A library
// that is not empty by then is left as it is. A failure to write rolls the whole of it back and
// reaches the caller, the library as it was before.
TDemoLibraryLoad LoadDemoLibrary(TDateTime today);

}  // namespace playdex
