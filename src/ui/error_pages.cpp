/*
 * Turns an error level from 0 to 3, or any other number, into wording and an image, and builds
 * from them a page that replaces the document it is given. TBugReport supplies the fixed parts,
 * while WriteErrorPage adds the cause, the exception text, details of the installation and, above
 * level 0, the technical log. WriteExceptionPage enters the same path with a caught exception. The
 * message boxes at the end do not use the levels and go through the modal loop instead.
 */
#include "ui/error_pages.h"

#include <sys/statvfs.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "base/exceptions.h"
#include "base/local_time.h"
#include "base/logging.h"
#include "base/maker.h"
#include "base/program.h"
#include "base/status.h"
#include "base/text.h"
#include "db/database.h"
#include "html/html_builders.h"
#include "html/html_text.h"
#include "web/modal_loop.h"

namespace playdex {

// The wording has to read well in the middle of a sentence too: WriteErrorPage also puts it in
// lower case after "A ", so level 2 begins "A serious error".
std::string TBugReport::Title() const {
    switch (Level) {
        case 0:
            return "Under Development";
        case 1:
            return "Minor Error";
        case 2:
            return "Serious Error";
        case 3:
            return "Fatal Error";
        default:
            return "Bug";
    }
}

std::string TBugReport::Image() const {
    return Level == 0 ? "roadcone.png" : "bug.png";
}

std::string TBugReport::Sentence() const {
    switch (Level) {
        case 0:
            return "This function is under development.  It may be included in the next release "
                   "of Playdex.";
        case 1:
            return "This will not stop you from continuing with your work, although it could be "
                   "reported as a bug.";
        case 2:
            return "This function is not working correctly and should be reported as a bug. But "
                   "it may be due to an error on your PC, for example too many files open or the "
                   "hard drive is full.";
        case 3:
            return "Playdex should be restarted.  Please report this bug.";
        default:
            return "Bug";
    }
}

// Level 0 and an unknown level such as 7 both give "information", although their titles differ.
std::string TBugReport::MessageBoxType() const {
    switch (Level) {
        case 1:
            return "warning";
        case 2:
        case 3:
            return "error";
        default:
            return "information";
    }
}

// The result is plain text, which WriteErrorPage escapes before it goes into the page.
std::string ExceptionText(const std::exception& e) {
    return "\"" + ExceptionClassName(e) + "\" - " + e.what();
}

unsigned long long FreeDiskKilobytes() {
    struct statvfs info {};
    const auto& folder = Program().folders.data;
    // A result of 0 can mean a full disk, but also that no data folder is set or that the system
    // call failed.
    if (folder.empty() || ::statvfs(folder.c_str(), &info) != 0) return 0;
    // The block count is widened before the multiplication, so the product is not limited to a
    // narrower type: 1000 free blocks of 4096 bytes give 4000.
    return static_cast<unsigned long long>(info.f_bavail) * info.f_frsize / 1024;
}

void TechnicalLogHTML(THTMLSource& source) {
    if (WindowApp()) WindowApp()->SetStatus("Formatting log");
    source.AddHeading("Technical Log", 2);
    source.Append("<table>");
    // Each string goes directly between the table tags, so it has to be complete row markup
    // already.
    for (const std::string& row : TechnicalLogRows()) source.Append(row);
    source.Append("</table>");
}

void WriteErrorPage(int level, const std::string& cause, THTMLGenerator& document,
                    const std::string& exceptionText) {
    TBugReport report{level, cause, exceptionText};
    // Drops whatever a failed page had already written, so that the error page stands alone.
    document.Clear();
    document.StartDoc();
    // A page without an exception is titled by its level, so that the window, the printed
    // header and a saved file name say what it is.
    document.AddHead(HTMLEscape(exceptionText.empty() ? report.Title() : exceptionText));
    document.StartBody();
    THTMLTable table;
    table.CellSpacing = 16;
    table.WidthPercent = 66;
    table.StartTable();
    table.StartRow();
    table.StartItemSpan(6, 0);
    table.AddImage(report.Image(), false);
    table.EndItem();
    table.AddItem("<h2>" + report.Title() + "</h2>");
    table.EndRow();

    table.StartRow();
    table.AddItem(level == 0
                      ? report.Sentence()
                      : "A " + LowerCase(report.Title()) + " has occured. " + report.Sentence());
    table.EndRow();
    // The exception and the cause are optional, and an empty text leaves out its whole row.
    if (!exceptionText.empty()) {
        table.StartRow();
        table.AddItem("An <b>Error/Exception</b> was raised:<p><i>" +
                      HTMLEscapeLines(exceptionText) + "</i>");
        table.EndRow();
    }
    if (!cause.empty()) {
        table.StartRow();
        table.AddItem("The cause of this message was : <p><i>" + HTMLEscapeLines(cause) + "</i>");
        table.EndRow();
    }
    table.StartRow();
    table.AddItem(std::string("Other information : <ul> <li>Playdex Version - ") + ProductVersion +
                  "</li>" + "<li>System date : " + NowText() + "</li>" +
                  "<li>Install path : " + HTMLEscape(Program().folders.program.string()) + "</li>" +
                  "<li>Disk space : " + std::to_string(FreeDiskKilobytes()) + "Kb" + "</li></ul>");
    table.EndRow();
    // Level 0 is no error, so it gets neither these instructions nor the log. They are kept off
    // the printed report, and PrintOn has to follow so that later content prints again.
    if (level != 0) {
        table.PrintOff();
        table.StartRow();
        table.StartItem();
        table.Append("To submit this as a bug please ");
        table.AddLink("print", "print");
        table.Append(
            " this report, or right-click and choose <b>Copy all</b> and then paste this message "
            "into an email");
        // Without a support address there is nobody to name.
        const std::string support = OutsideAddresses().Support;
        if (!support.empty()) table.Append(" and send it to " + HTMLEscape(support));
        table.Append(".");
        table.EndItem();
        table.EndRow();
        table.PrintOn();
    }
    table.EndTable();
    document.AddTable(table);
    if (level != 0) TechnicalLogHTML(document);
    document.EndBody();
    document.EndDoc();
}

// The exception text always holds at least its quotes, so it becomes the page title here, and
// "Serious Error" shows only in the body.
void WriteExceptionPage(const std::string& cause, const std::exception& e,
                        THTMLGenerator& document) {
    WriteErrorPage(2, cause, document, ExceptionText(e));
}

// With "OK" as the only answer there is nothing to decide, so the result of Ask is not used.
void ShowDatabaseError(TModalLoop& modal, const std::string& action) {
    modal.Ask("message", "error", "Error", DatabaseErrorText(action), {"OK"}, "OK");
}

void ShowInternalError(TModalLoop& modal, const std::string& action) {
    modal.Ask("message", "error", "Error", InternalErrorText(action), {"OK"}, "OK");
}

void ShowDateFormatError(TModalLoop& modal) {
    modal.Ask("message", "warning", "Warning", DateFormatErrorText(), {"OK"}, "OK");
}

}  // namespace playdex
