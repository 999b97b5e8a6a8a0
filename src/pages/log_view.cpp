#include "pages/log_view.h"

#include "base/log_layouts.h"
#include "base/logging.h"
#include "html/xml_stream.h"

namespace playdex {

namespace {
// Page fonts, hints, time stamps, warnings, errors, fields, forms, calendars and headings of the
// framework pages, followed by the log's own rules.
constexpr const char* PageStyle =
    "body, td, p { font-family: Verdana, Tahoma, sans-serif; font-size: 10pt; }\n"
    ".hint { color: #666666; font-style: italic; }\n"
    ".timestamp { color: #999999; font-size: 8pt; }\n"
    ".warning { background: #ffffcc; border: thin solid #cc9900; padding: 0.5em; }\n"
    ".error { background: #ff9999; border: thin solid; color: #990000; padding: 0.5em; }\n"
    ".fieldname { color: #666666; padding-right: 1em; text-align: right; vertical-align: top; }\n"
    ".field { padding-left: 1em; vertical-align: top; }\n"
    "form { margin: 0; }\n"
    "td.calendarday, td.calendartoday { font: 75% Arial, sans-serif; }\n"
    "h1, h2, h3 { color: #003366; font-family: Tahoma, sans-serif; font-weight: bold; }\n";
}  // namespace

void TLogView::make() {
    TXHTMLStream& page = stream();
    // A real HTML document, so that the browser keeps the head and the body apart.
    page.Raw("<!DOCTYPE html>\r\n");
    page.Tag("HTML");
    page.OpenHEAD();
    page.TagDataClose("TITLE", "View log");
    page.Tag("STYLE");
    page.Raw(PageStyle);
    page.Raw(LoggingCSS());
    page.CloseTag();
    page.CloseTag();
    page.OpenBODY();
    page.h(1, "View log");
    page.table(0, "");
    for (const std::string& row : TechnicalLogRows()) page.Raw(row);
    page.CloseTag();
    page.CloseTag();
    page.CloseTag();
}

}  // namespace playdex
