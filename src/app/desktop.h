#pragma once
// The desktop the program may run on: opening the browser and folders with their default program.
#include <filesystem>
#include <string>

namespace playdex {

bool DesktopPresent();
// Runs `xdg-open` on a target the program made itself (its own address or one of its folders),
// passed as one argument and never through a shell. False when it could not be started.
bool OpenWithDesktop(const std::string& target);
// Opens the browser on a launch address without putting the address on any command line: it goes
// into a page readable by the user alone in `folder`, and the browser is opened on that page.
bool OpenInBrowser(const std::string& launchAddress, const std::filesystem::path& folder);

// The page that forwards the browser to the launch address.
constexpr const char* LaunchPageName = "open-playdex.html";

}  // namespace playdex
