#pragma once
// The error report: the page shown for an exception that reached the main window, also saved as
// an HTML file in the error reports folder.
#include <exception>
#include <filesystem>
#include <string>

#include "base/property_registry.h"
#include "framework/actions.h"

namespace playdex {

// The page "errorReport": fills the context of the template "errorReport" with the state of the
// program (version, operating system, user, free disk space, the technical log and its style).
class TErrorReportAction : public TActionWithContext {
  public:
    std::string exceptionName;
    std::string exceptionMessage;
    std::string reportFilename;

    template <class Self>
    static void publishProperties(TPropertyBuilder<Self>& builder) {
        builder.Field("exceptionName", &Self::exceptionName, true)
            .Field("exceptionMessage", &Self::exceptionMessage, true)
            .Field("reportFilename", &Self::reportFilename, true);
    }
    std::string execute() override;
};

// A free file name for a report made now: "Playdex Error Report yyyy-mm-dd ddd hhnnss.html",
// with " (2)", " (3)" ... added when a report of the same second exists.
std::filesystem::path NewErrorReportPath(const std::filesystem::path& folder);

// The report page for the exception, naming the file it is saved as: the framework page
// "errorReport", or the plain page when the framework cannot make it.
std::string RenderErrorReport(const std::exception& e, const std::string& reportFile);

// The plain report page, made without the page framework (also for the crash reporter).
std::string ErrorReportPage(const std::exception& e, const std::string& reportFile);

// Saves the page; the file is created, never overwritten. False when it could not be written.
bool SaveErrorReport(const std::filesystem::path& file, const std::string& html);

}  // namespace playdex
