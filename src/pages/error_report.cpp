/*
 * Builds the report for an exception in one of two ways and saves it. RenderErrorReport first asks
 * the page framework for its "errorReport" page, which runs the action here, and falls back on a
 * page written out directly when there is no framework or it fails. The file path is chosen before
 * the page is made, because the page names the file it is saved as.
 */
#include "pages/error_report.h"

#include <ctime>
#include <fstream>

#include "base/file_helpers.h"
#include "base/host.h"
#include "base/local_time.h"
#include "base/log_layouts.h"
#include "base/logging.h"
#include "base/maker.h"
#include "base/program.h"
#include "framework/context.h"
#include "framework/page_framework.h"
#include "framework/url.h"
#include "html/html_builders.h"
#include "html/html_text.h"
#include "ui/error_pages.h"

namespace playdex {

namespace fs = std::filesystem;

// The time is read once, so every name tried shares the same second: first the plain one, then "
// (2)", " (3)" and so on. The name is free only at the moment of the check; nothing is reserved
// until the file is saved.
fs::path NewErrorReportPath(const fs::path& folder) {
    std::string base =
        "Playdex Error Report " + LocalTimeText(std::time(nullptr), "%Y-%m-%d %a %H%M%S");
    fs::path path = folder / (base + ".html");
    for (int n = 2; fs::exists(path); ++n)
        path = folder / (base + " (" + std::to_string(n) + ").html");
    return path;
}

// Must not call the page framework, since this is the page used when that has failed. Text from
// the exception and the system is escaped here, piece by piece, because it is joined straight into
// markup.
std::string ErrorReportPage(const std::exception& e, const std::string& reportFile) {
    THTMLGenerator page;
    page.StartDoc();
    page.AddHeadStyle("Playdex Error Report", std::string(LoggingCSS()));
    page.StartBody();
    page.Append("<h1>Playdex Error Report</h1>");
    page.AddParagraph(
        "We are sorry: Playdex met a problem it could not deal with. This report "
        "has been saved as <i>" +
        HTMLEscape(reportFile) + "</i>.");
    page.Append("<h2>Cause of error</h2>");
    // The message may run over several lines, hence HTMLEscapeLines for it and plain escaping for
    // the class name.
    page.AddParagraph("<b>" + HTMLEscape(ExceptionClassName(e)) + "</b><br/>" +
                      HTMLEscapeLines(e.what()));
    page.Append("<h2>Remedy</h2>");
    const std::string support = OutsideAddresses().Support;
    // Without a support address the sentence ends after "print this report", so the user is not
    // told to send the file nowhere.
    page.AddParagraph(
        "Click Home to go on with your work. If the problem comes back, print this report" +
        (support.empty() ? std::string(".")
                         : " or send the saved file to " + HTMLEscape(support) + "."));
    page.Append("<h2>Playdex status</h2>");
    THTMLTable status;
    status.CellSpacing = 4;
    status.Centred = false;
    status.StartTable();
    status.AddSimpleRow("Playdex version", ProductVersion);
    status.AddSimpleRow("Operating system", HTMLEscape(OperatingSystemName()));
    status.AddSimpleRow("User name", HTMLEscape(SessionUserName()));
    // Widened before the multiplication, so the product is worked out in long long: 4,194,304
    // kilobytes are 4,294,967,296 bytes, one more than 32 bits can hold.
    status.AddSimpleRow(
        "Disk space free",
        HTMLEscape(FormatByteSize(static_cast<long long>(FreeDiskKilobytes()) * 1024)));
    status.EndTable();
    page.AddTable(status);
    page.Append("<h2>Technical log</h2><table>");
    // The rows are appended as they come, so each has to be table markup already.
    for (const std::string& row : TechnicalLogRows()) page.Append(row);
    page.Append("</table>");
    page.EndBody();
    page.EndDoc();
    return page.GetText();
}

std::string TErrorReportAction::execute() {
    TContext& context = requireContext();
    std::string rows;
    for (const std::string& row : TechnicalLogRows()) rows += row + "\r\n";
    context.put("playdexVersion", ProductVersion);
    context.put("osVersion", OperatingSystemName());
    context.put("diskspace", FormatByteSize(static_cast<long long>(FreeDiskKilobytes()) * 1024));
    context.put("log", rows);
    context.put("loggingCSS", LoggingCSS());
    context.put("username", SessionUserName());
    context.put("supportAddress", OutsideAddresses().Support);
    context.put("templateName", "errorReport");
    return ActionStatus::Success;
}

std::string RenderErrorReport(const std::exception& e, const std::string& reportFile) {
    if (PageFramework()) {
        try {
            // The names in this list must match the properties TErrorReportAction publishes, or
            // the values do not reach its fields.
            return PageFramework()->pageText(
                makeURL("errorReport", {"exceptionName", ExceptionClassName(e), "exceptionMessage",
                                        e.what(), "reportFilename", reportFile}));
        } catch (const std::exception& failure) {
            // A failure while making the page is only logged; the plain page below still reports
            // the first exception, the one the user needs to know about.
            Logger().error("The error report page could not be made");
            Logger().error(failure);
        }
    }
    return ErrorReportPage(e, reportFile);
}

// False also covers a name taken since NewErrorReportPath chose it, as an existing report is not
// overwritten.
bool SaveErrorReport(const fs::path& file, const std::string& html) {
    return WriteNewPrivateFile(file, html);
}

}  // namespace playdex
