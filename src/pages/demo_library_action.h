#pragma once
// Loading the demo library that the welcome page offers an empty library: the volunteer is asked
// first, and the welcome page is shown again afterwards, with the demo library's clouds when it
// was loaded. A library that is no longer empty is refused with a message, and a failure to
// write is shown with nothing changed.
#include <exception>
#include <string>

#include "pages/welcome_action.h"

namespace playdex {

class TLoadDemoLibraryAction : public TWelcomeAction {
  public:
    std::string execute() override;
};

// The question that asks whether to load it, the message when the library is not empty, and
// the message when it could not be written (given what went wrong).
std::string DemoLibraryQuestion();
std::string DemoLibraryRefusal();
std::string DemoLibraryFailure(const std::exception& failure);

}  // namespace playdex
