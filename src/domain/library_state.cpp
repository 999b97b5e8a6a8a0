/*
 * Holds the shared library state in a function-local static, built on the first call to
 * LibraryState.
 */
#include "domain/library_state.h"

#include "domain/branches.h"
#include "domain/categories.h"
#include "domain/fines.h"

namespace playdex {

TLibraryState& LibraryState() {
    static TLibraryState state;
    return state;
}

void ReloadLibraryState() {
    LoadCategories();
    LoadBranches();
}

}  // namespace playdex
