/*
 * Offers the demo library to an empty library and then runs the welcome page that the action
 * inherits. The offer ends by itself on a refusal, on the answer no or on a failure, so the
 * welcome page follows in each of these cases. It runs last, so that it can show what was just
 * loaded.
 */
#include "pages/demo_library_action.h"

#include <exception>

#include "base/date_time.h"
#include "base/exceptions.h"
#include "base/logging.h"
#include "base/program.h"
#include "base/text.h"
#include "base/vocabulary.h"
#include "domain/demo_library.h"
#include "domain/made_up_library.h"
#include "domain/user_notices.h"

namespace playdex {

namespace {

std::string ToysWord() {
    return LowerCase(Program().vocabulary->Toys);
}

// Asks, loads, and tells the volunteer what stopped it; the page is shown again either way.
void OfferDemoLibrary() {
    try {
        if (!LibraryIsEmpty()) {
            ShowUserMessage(TMessageKind::Warning, DemoLibraryRefusal());
            return;
        }
        if (!AskUserYesNo(DemoLibraryQuestion())) return;
        // The load reports for itself whether the library was empty, since records may have been
        // added while the question was waiting for its answer.
        if (LoadDemoLibrary(Today()) == TDemoLibraryLoad::LibraryNotEmpty)
            ShowUserMessage(TMessageKind::Warning, DemoLibraryRefusal());
    } catch (const std::exception& e) {
        // The exception stops here: the log gets the exception itself, the volunteer a short text,
        // and the welcome page still runs.
        Logger().error(e);
        ShowUserMessage(TMessageKind::Error, DemoLibraryFailure(e));
    }
}

}  // namespace

std::string TLoadDemoLibraryAction::execute() {
    OfferDemoLibrary();
    return TWelcomeAction::execute();
}

std::string DemoLibraryQuestion() {
    const TMadeUpLibrarySizes sizes = SmallMadeUpLibrary();
    // A single year reads "a year"; 3 would read "3 years".
    const std::string years = sizes.years == 1 ? "a year" : std::to_string(sizes.years) + " years";
    return "Fill this empty library with a demo library of " + std::to_string(sizes.toys) +
           " made-up " + ToysWord() + ", " + std::to_string(sizes.members) + " members and " +
           years +
           " of their loans?\n\nYou can delete them, or replace the whole library by "
           "starting a new database later.";
}

std::string DemoLibraryRefusal() {
    return "The demo library was not loaded: it is only loaded into an empty library, and this "
           "library already has " +
           ToysWord() + ", members or other records of its own. Nothing was changed.";
}

std::string DemoLibraryFailure(const std::exception& failure) {
    // The program's own exceptions without their class name or the statement they ran.
    const auto* own = dynamic_cast<const ENestedException*>(&failure);
    // A null pointer from the cast means that the exception is of another kind, and its what() is
    // used as it is.
    std::string cause = own ? own->Text() : failure.what();
    // Keeps the first line only: "disk full\r\nmore" becomes "disk full". Without a line break the
    // search gives npos, and substr then keeps the whole text.
    cause = cause.substr(0, cause.find_first_of("\r\n"));
    return "The demo library could not be loaded, and nothing was changed: " + cause;
}

}  // namespace playdex
