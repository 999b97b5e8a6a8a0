#pragma once
// The one place where screen codes are given their screens. Codes it does not list are pages of
// the page framework, shown through the framework adapter screen.
#include "ui/screen_factory.h"

namespace playdex {

// Every screen of the program by its code.
TScreenFactory ProgramScreens();

}  // namespace playdex
