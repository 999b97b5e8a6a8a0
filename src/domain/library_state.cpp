#include "domain/library_state.h"

#include "domain/fines.h"

namespace playdex {

TLibraryState& LibraryState() {
    static TLibraryState state;
    return state;
}

}  // namespace playdex
