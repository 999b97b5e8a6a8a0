#pragma once
// Problems that escape every handler: an exception nobody caught, or a fatal signal. Each writes
// an error report file before the process ends.
#include <filesystem>

namespace playdex {

// Installs the handlers; reports go to the given folder.
void InstallCrashReporter(const std::filesystem::path& errorReports);

}  // namespace playdex
