#pragma once
// The error report: the page shown for an exception that reached the main window, also saved as
// an HTML file in the error reports folder.
#include <exception>
#include <filesystem>
#include <string>

namespace playdex {

// A free file name for a report made now: "Playdex Error Report yyyy-mm-dd ddd hhnnss.html",
// with " (2)", " (3)" ... added when a report of the same second exists.
std::filesystem::path NewErrorReportPath(const std::filesystem::path& folder);

// The report page for the exception, naming the file it is saved as.
std::string ErrorReportPage(const std::exception& e, const std::string& reportFile);

// Saves the page; the file is created, never overwritten. False when it could not be written.
bool SaveErrorReport(const std::filesystem::path& file, const std::string& html);

// A description of the operating system, from /etc/os-release and uname.
std::string OperatingSystemName();
// The name of the person running the program; empty when it cannot be read.
std::string SessionUserName();

}  // namespace playdex
