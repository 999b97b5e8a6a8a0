#pragma once
// Facts about the computer the program runs on and the person running it.
#include <string>

namespace playdex {

// A description of the operating system, from /etc/os-release and uname.
std::string OperatingSystemName();
// The name of the person running the program; empty when it cannot be read.
std::string SessionUserName();

}  // namespace playdex
