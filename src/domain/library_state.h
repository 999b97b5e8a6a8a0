#pragma once
// What the domain rules keep in memory between events: the branches and categories as read from
// the database, and the fine rule made from the settings. Start-up fills it, shutdown empties it.
#include <memory>
#include <string>
#include <vector>

namespace playdex {

class TFine;

struct TLibraryState {
    // The one fine rule, made from the settings (ApplyFineSettings).
    std::shared_ptr<TFine> fineRule;
    // The branches as read at start-up: "Base=None", then code=name in code order.
    std::vector<std::string> branches;
    // The toy categories as lines "code=name" in code order, read at start-up and again after
    // categories change (LoadCategories).
    std::vector<std::string> categories;
};

TLibraryState& LibraryState();

// Reads the branches and categories again, after the database was replaced by another (a new
// one, a restored backup, the demo library).
void ReloadLibraryState();

}  // namespace playdex
