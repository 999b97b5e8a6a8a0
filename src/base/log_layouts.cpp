/*
 * Renders a log record as text, either a plain line with local time and level name or an HTML
 * table row. Both layouts take their time text from the same helper and their level text from
 * LevelName, and both draw a rule for a message that is exactly "-". The class names in the HTML
 * rows and the selectors in the style rules have to stay in step.
 */
#include "base/log_layouts.h"

#include <ctime>
#include <string>
#include <vector>

#include "base/html_escape.h"
#include "base/local_time.h"

namespace playdex {

namespace {

std::string FormatTime(std::chrono::system_clock::time_point time, const char* format) {
    return LocalTimeText(std::chrono::system_clock::to_time_t(time), format);
}

// Turns the padded "WARN " from LevelName into "WARN", so the row's class becomes "LOGWARN".
std::string Trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Non-empty lines of the message, whatever line breaks it uses.
std::vector<std::string_view> NonEmptyLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // Goes one step past the end so that the last line is closed like the others: "a\r\n\nb" gives
    // "a" and "b". The views point into the text, which must outlive them.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
        if (i > start) lines.push_back(text.substr(start, i - start));
        if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    return lines;
}

}  // namespace

std::string TStandardLayout::format(const TLogRecord& record) const {
    std::string line =
        FormatTime(record.time, "%Y-%m-%d %H:%M:%S ") + LevelName(record.level) + " ";
    // Only a lone "-" is a rule; "-import6 finished" keeps its words.
    if (record.message == "-") return line + std::string(50, '-');
    return line + record.message;
}

std::string THTMLLayout::format(const TLogRecord& record) const {
    if (record.message == "-") return "<tr><td/><td/><td><hr class=\"logbreak\" /></td></tr>";
    std::string row = "<tr><td valign=\"top\" class=\"LOGDEBUG\">" +
                      FormatTime(record.time, "%Y%m%d") + "&nbsp;" +
                      FormatTime(record.time, "%H%M%S ") +
                      "</td><td valign=\"top\" align=\"right\"  class=\"LOGDEBUG\">(" +
                      std::to_string(record.sequence) + ")</td>" + "<td class=\"LOG" +
                      Trimmed(LevelName(record.level)) + "\" valign=\"top\">";
    bool first = true;
    for (std::string_view line : NonEmptyLines(record.message)) {
        if (!first) row += "<br/>";
        // Escaped line by line, so markup in the message shows as text while the line-break tags
        // added between lines still work.
        row += XMLEscape(line);
        first = false;
    }
    return row + "</td></tr>";
}

std::string_view LoggingCSS() {
    // The level selectors are "LOG" plus the trimmed level name. A level such as 4500 yields
    // "LOG004500", which has no rule here.
    return ".LOGFATAL { color: darkred; background-color: pink; border: 1px dotted darkred; }\n"
           ".LOGERROR { color: black; background-color: pink; border: 1px dotted black; }\n"
           ".LOGWARN { color: black; background-color: #FFFFCC; border: 1px dotted black; }\n"
           ".LOGINFO { color: black; }\n"
           ".LOGDEBUG { color: gray; font-size: 10px; }\n"
           ".LOGTRACE { color: silver; font-size: 10px; }\n"
           "hr.logbreak { padding: 0; margin: 0; }\n";
}

}  // namespace playdex
