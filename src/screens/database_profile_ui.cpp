/*
 * Runs a series of count, min and max queries and shows the results as one bulleted HTML page.
 * GenerateDocument puts up a wait page, lets DatabaseProfileLines run the queries one after
 * another, and writes the document only from the finished lines. DatabaseProfileLines reports its
 * share of the work through a callback, which here moves the progress display. A query that throws
 * while the page is being made ends in the catch block, which puts an error page in its place.
 */
#include "screens/database_profile_ui.h"

#include "base/program.h"
#include "base/status.h"
#include "db/database.h"
#include "db/sql_value.h"
#include "domain/member.h"
#include "html/html_text.h"
#include "screens/base_screens.h"
#include "ui/error_pages.h"
#include "ui/screen_pages.h"

namespace playdex {

namespace {

// Divisor of the reported share, so it must follow the number of lines made. With children in the
// database there are 14 lines and the last report is 13/14, about 0.93, because the final line is
// pushed without a report.
constexpr int ProfileLineCount = 14;
// Days before this are no real days of loans or visits (the zero date is stored for none).
const TSqlValue FirstRealDay = TSqlValue::Date(EncodeDate(1900, 1, 1));

std::string Count(const std::string& sql, const std::vector<TSqlValue>& values = {}) {
    return std::to_string(QueryLibrary().getIntegerWithParameters(sql, values));
}

// A stored date as dd/mm/yyyy; empty when there is none.
std::string DateOf(const std::string& sql, const std::vector<TSqlValue>& values = {}) {
    const std::string stored = QueryLibrary().getStringWithParameters(sql, values);
    TDateTime date;
    // Text that does not parse as an ISO date is returned as stored, so an odd value still shows
    // on the page.
    if (stored.empty() || !ParseIso(stored, date)) return stored;
    return ShortDate(date);
}

// The teens need no case of their own: 11, 12 and 13 match none of the tests and get "th", while
// 21, 22, 23 and 31 are listed.
std::string DaySuffix(int day) {
    if (day == 1 || day == 21 || day == 31) return "st";
    if (day == 2 || day == 22) return "nd";
    if (day == 3 || day == 23) return "rd";
    return "th";
}

}  // namespace

std::string ProfileDateText(TDateTime day) {
    int year, month, dayOfMonth;
    DecodeDate(day, year, month, dayOfMonth);
    return std::to_string(dayOfMonth) + DaySuffix(dayOfMonth) + FormatDateTime(" mmmm, yyyy", day);
}

std::vector<std::string> DatabaseProfileLines(const std::function<void(double)>& progress) {
    const TVocabulary& words = *Program().vocabulary;
    std::vector<std::string> lines;
    auto add = [&](std::string line) {
        lines.push_back(std::move(line));
        if (progress) progress(static_cast<double>(lines.size()) / ProfileLineCount);
    };
    // In SQL a null is not equal to 0, so toys without a WrittenOff value need the second test to
    // count as active.
    add("Number of active " + words.Toys + " = " +
        Count("select count(*) from Toys where WrittenOff = 0 or WrittenOff is null"));
    add("Number of Written Off " + words.Toys + " = " +
        Count("select count(*) from Toys where WrittenOff = 1"));
    add("Number of active " + words.Members + " = " +
        Count("select count(*) from Members where " + CurrentMemberCondition(),
              {CurrentMemberCutOffValue()}));
    // Negates the condition of the line before, with the same cut-off value. The brackets make
    // "not" apply to the whole condition, whatever operators it holds.
    add("Number of " + words.Members + " who have left = " +
        Count("select count(*) from Members where not (" + CurrentMemberCondition() + ")",
              {CurrentMemberCutOffValue()}));
    const std::string children = Count("select count(*) from Children");
    add("Number of children = " + children);
    // Left out when there are no children. The subquery skips null member numbers because a single
    // null in a "not in" list keeps the test from ever being true, and children whose member is
    // gone would not be counted.
    if (children != "0")
        add("Number of children <a href=\"orphans\">not attached to a member</a> = " +
            Count("select count(*) from Children where MemNum is null or MemNum not in "
                  "(select MemNum from Members where MemNum is not null)"));
    add("Number of " + words.Toys + " on loan = " + Count("select count(*) from ToyLoan"));
    add("Last toy borrowed = " + DateOf("select max(Borrowed) from ToyLoan"));
    add("Number of history records = " + Count("select count(*) from History"));
    add("Date of earliest history = " +
        DateOf("select min(Borrowed) from History where Borrowed > ?", {FirstRealDay}));
    add("Date of latest history = " +
        DateOf("select max(Borrowed) from History where Borrowed > ?", {FirstRealDay}));
    add("Number of visit records = " + Count("select count(*) from Visit"));
    add("Date of first visit = " +
        DateOf("select min(VisitDate) from Visit where VisitDate > ?", {FirstRealDay}));
    lines.push_back("Date of last visit = " + DateOf("select max(VisitDate) from Visit"));
    return lines;
}

bool TDatabaseProfileUI::Init(std::uint8_t) {
    return true;
}

std::uint8_t TDatabaseProfileUI::ClickAction(const std::string& word) {
    // The word is the link target written into the line about children, so the two must change
    // together.
    if (word == "orphans") return ScreenCode::ChildList;
    return TUI::ClickAction(word);
}

void TDatabaseProfileUI::GenerateDocument() {
    TScreenHost& host = Host();
    try {
        ShowWaitPage(host);
        TBusyCursor busy(host.App());
        SetProgress(host, "Scanning...", 0);
        const std::string title = "Profile of your database at " + ProfileDateText(Today());
        const std::vector<std::string> lines = DatabaseProfileLines(
            [&host](double share) { SetProgress(host, "Scanning...", share); });
        Document.Clear();
        Document.Append("<html>");
        Document.AddHead(HTMLEscape(title));
        Document.Append("<BODY>");
        Document.Append(AppHeader(""));
        Document.AddHeading(HTMLEscape(title), 1);
        THTMLTable table;
        table.StartTable();
        table.StartRow();
        table.StartItem();
        table.AddBulletList(lines);
        table.EndItem();
        table.EndRow();
        table.StartRow();
        table.StartItemAlign(THAlign::Right, TVAlign::Top);
        THTMLForm button;
        button.AddButton("Cancel");
        table.Append(button.GetText());
        table.EndItem();
        table.EndRow();
        table.EndTable();
        Document.AddTable(table);
        Document.Append("</BODY>");
        Document.Append("</html>");
    } catch (const std::exception& e) {
        // The failure may come halfway through the page, so whatever was appended is dropped
        // first.
        Document.Clear();
        WriteExceptionPage("Trying to profile database", e, Document);
    }
}

}  // namespace playdex
