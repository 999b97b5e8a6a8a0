#pragma once
// The desktop the program may run on: opening the browser and folders with their default program.
#include <string>

namespace playdex {

bool DesktopPresent();
// Runs `xdg-open` on a target the program made itself (its own address or one of its folders),
// passed as one argument and never through a shell. False when it could not be started.
bool OpenWithDesktop(const std::string& target);

}  // namespace playdex
