/*
 * Builds the plain pages that screens share and reports progress. MessagePage holds the common
 * layout; the wait page fills a temporary generator and hands its text to the host, while the
 * cancelled page is written straight into the caller's document.
 */
#include "ui/screen_pages.h"

#include "base/logging.h"
#include "base/status.h"
#include "html/html_builders.h"
#include "html/html_text.h"
#include "ui/error_pages.h"
#include "ui/screen.h"

namespace playdex {

// Whatever the generator held is lost. The text serves twice, as the argument of AddHead and as
// the message in the table.
void MessagePage(THTMLGenerator& generator, const std::string& text, const std::string& image,
                 std::string_view searchText) {
    generator.Clear();
    generator.Append("<html>");
    generator.AddHead(text);
    generator.Append("<BODY>");
    generator.Append(AppHeader(searchText));
    generator.AddLine("<br/><br/>");
    THTMLTable table;
    table.CellSpacing = 32;
    table.StartTable();
    table.StartRow();
    table.StartItemAlign(THAlign::Right, TVAlign::Top);
    // Only the image is optional; its cell is always written, so the text stays in the second
    // column.
    if (!image.empty()) table.AddImage(image, false);
    table.EndItem();
    table.StartItemAlign(THAlign::Left, TVAlign::Middle);
    table.Append(text);
    table.EndItem();
    table.EndRow();
    table.EndTable();
    generator.AddTable(table);
    generator.Append("</BODY>");
    generator.Append("</html>");
}

void ShowWaitPage(TScreenHost& host) {
    THTMLGenerator page;
    MessagePage(page, "Please wait...", "hourglass.png");
    host.ShowGenerator(page.GetText());
}

void ShowCancelledPage(THTMLGenerator& document) {
    MessagePage(document, "Cancelled.", "cancel.png");
}

// Page and status text come from the same report, which keeps them in agreement.
void ShowUnderDevelopment(TUI& screen) {
    const TBugReport report{0, "", ""};
    screen.Document.Clear();
    WriteErrorPage(report.Level, report.Cause, screen.Document);
    screen.StatusText = report.Title();
}

void ShowMissingAction(TUI& screen, const std::exception& e) {
    Logger().error(e);
    ShowUnderDevelopment(screen);
}

void SetProgress(TScreenHost& host, const std::string& text, double fraction) {
    host.App().SetHelp(text);
    // The cast cuts off decimals, so 0.5 gives 50 and 0.999 gives 99. Nothing clamps the fraction;
    // the caller must keep it within 0 to 1.
    host.App().StartProgress(static_cast<int>(100 * fraction), 100);
}

}  // namespace playdex
