/*
 * Starts the user's desktop programs without waiting for them. OpenInBrowser writes a forwarding
 * page and passes that page's path to OpenWithDesktop.
 */
#include "app/desktop.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <system_error>
#include <thread>

#include "base/file_helpers.h"
#include "html/html_text.h"

extern char** environ;

namespace playdex {

bool DesktopPresent() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

bool OpenWithDesktop(const std::string& target) {
    std::string program = "xdg-open";
    std::string argument = target;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    // The detached thread collects the child's exit status, so no zombie stays behind. True means
    // only that xdg-open was started.
    std::thread([child] { ::waitpid(child, nullptr, 0); }).detach();
    return true;
}

bool OpenInBrowser(const std::string& launchAddress, const std::filesystem::path& folder) {
    const std::filesystem::path page = folder / LaunchPageName;
    std::error_code ignored;
    // The page has a fixed name, so one left by an earlier start is removed first.
    std::filesystem::remove(page, ignored);
    return WriteNewPrivateFile(page, ForwardingPage(launchAddress)) &&
           OpenWithDesktop(page.string());
}

}  // namespace playdex
