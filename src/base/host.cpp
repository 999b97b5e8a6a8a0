/*
 * Describes the system and its user from what Linux itself reports. Missing sources lead to a
 * shorter text, "(unknown)" or an empty name, not to an exception.
 */
#include "base/host.h"

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>

namespace playdex {

std::string OperatingSystemName() {
    std::string pretty;
    std::ifstream release("/etc/os-release");
    for (std::string line; std::getline(release, line);) {
        if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
        // 12 is the length of "PRETTY_NAME=". The loop reads on, so the last such line wins.
        pretty = line.substr(12);
        if (pretty.size() >= 2 && pretty.front() == '"' && pretty.back() == '"')
            pretty = pretty.substr(1, pretty.size() - 2);
    }
    utsname name{};
    if (::uname(&name) == 0) {
        std::string kernel = std::string(name.sysname) + " " + name.release + " " + name.machine;
        // The kernel text goes in parentheses after the pretty name, or stands alone when there is
        // none.
        pretty = pretty.empty() ? kernel : pretty + " (" + kernel + ")";
    }
    return pretty.empty() ? "(unknown)" : pretty;
}

std::string SessionUserName() {
    // Read once: the person does not change while the program runs.
    static const std::string name = [] {
        passwd entry{};
        passwd* found = nullptr;
        char buffer[4096];
        // A user without a password entry gives a return of 0 with found still null, so both are
        // tested.
        if (::getpwuid_r(::getuid(), &entry, buffer, sizeof buffer, &found) != 0 || !found)
            return std::string();
        // The entry's strings live in the local buffer, so the name is copied before the buffer
        // goes away.
        return std::string(found->pw_name).substr(0, 255);
    }();
    return name;
}

}  // namespace playdex
