/*
 * Turns child rows from the database into HTML in two ways. For one member, ChildrenOfMemberHTML
 * walks the query's rows, has ChildCellHTML draw each current row as a cell, and hands the cells
 * to ChildrenTableHTML. For lists, TListChildren sets up a query, its columns and its texts, and
 * draws a table row at a time through AddHTMLRow. The constructor prepares the list of unattached
 * children and UserFind replaces that set-up with a name search, whose text is kept so that
 * HighlightHTML can mark it in the names.
 */
#include "screens/child_lists.h"

#include "base/comma_text.h"
#include "base/program.h"
#include "base/text.h"
#include "db/database.h"
#include "db/sql_dialect.h"
#include "db/statement.h"
#include "domain/child.h"
#include "domain/member_number.h"
#include "html/html_text.h"

namespace playdex {

std::string ChildrenOfMemberHTML(int memberNumber) {
    if (!TMemNumber(memberNumber).Valid()) return {};
    TQueryPtr children = QueryLibrary().getQueryWithParameters("#CHILDRENOFMEMBER", {memberNumber});
    children->Open();
    std::vector<std::string> cells;
    for (children->First(); !children->Eof(); children->Next())
        cells.push_back(ChildCellHTML(*children));
    return ChildrenTableHTML(cells);
}

// Reads the row on which the statement stands and does not move it. With a known sex the birth day
// follows it on the same line; with SexUnknown the sex is left out and the line starts with "Born"
// instead.
std::string ChildCellHTML(const TStatement& child) {
    const std::string sex = SexWord(child.FieldByName("Sex").AsString());
    const TDateTime born = child.FieldByName("DateOfBirth").AsDateTime();
    std::string cell = "<a href=\"child://" + HTMLEscape(child.FieldByName("Oid").AsString()) +
                       "\">" + HTMLEscape(child.FieldByName("Name").AsString()) + "</a><br/>";
    // A child recorded without a date of birth shows no birth day.
    if (sex != SexUnknown)
        cell += sex + (born.IsZero() ? "" : ", born " + ShortDate(born)) + "<br/>";
    else if (!born.IsZero())
        cell += "Born " + ShortDate(born) + "<br/>";
    // Escaped line by line, so that the breaks put between the lines stay markup.
    for (const auto& line : SplitLines(child.FieldByName("Notes").AsString()))
        cell += HTMLEscape(line) + "<br/>";
    return cell;
}

std::string ChildrenTableHTML(const std::vector<std::string>& cells) {
    if (cells.empty()) return {};
    THTMLTable table;
    table.StartTable();
    table.StartRow();
    for (const std::string& cell : cells) table.AddItem(cell);
    table.EndRow();
    table.EndTable();
    return table.GetText();
}

// Searches upper-case copies but cuts the pieces from the original, so UpperCase must keep each
// character at its position. Matches do not overlap: "an" in "Anna Hannah" is found at 0 and 6,
// while "ana" in "Banana" is found once, at 1. Escaping comes after the cutting, so a search for
// "amp" cannot hit the inside of an escaped ampersand.
std::string HighlightHTML(std::string_view text, std::string_view found) {
    // An empty text would be found at every start without moving it on, and the loop would not
    // end.
    if (found.empty()) return HTMLEscape(text);
    const std::string upperText = UpperCase(text);
    const std::string upperFound = UpperCase(found);
    std::string html;
    std::size_t start = 0;
    for (std::size_t at = upperText.find(upperFound); at != std::string::npos;
         at = upperText.find(upperFound, start)) {
        html += HTMLEscape(text.substr(start, at - start));
        html +=
            "<span class=\"highlight\">" + HTMLEscape(text.substr(at, found.size())) + "</span>";
        start = at + found.size();
    }
    html += HTMLEscape(text.substr(start));
    return html;
}

// FSearchText stays empty here, so the names of this list are drawn without highlighting.
TListChildren::TListChildren() {
    Title = "List of children with not attached to a " + Program().vocabulary->Member;
    Query = "#ORPHANS";
    ZeroItemsText = "There are no children.";
    ColumnCount = 3;
}

bool TListChildren::UserFind(const std::string& name) {
    const std::string upper = UpperCase(name);
    Title = "List of children with name like \"" + name + "\"";
    Query = "#SEARCHCHILDNAME";
    Parameters = {ContainsPattern(name)};
    ZeroItemsText = "There are no children with a name like \"" + upper + "\"";
    FSearchText = name;
    return true;
}

// Three columns, to agree with ColumnCount and with the three cells that AddHTMLRow writes; change
// them together.
void TListChildren::ColumnDef(int index, TColumnDef& def) {
    ColumnFromTable({{"", 85, 0, 'S'}, {"", 85, 0, 'S'}, {"Parent name", 85, 0, 'S'}}, index, def);
}

void TListChildren::AddHTMLRow(const TStatement& row, THTMLTable& table) {
    const std::string sex = row.FieldByName("Sex").AsString();
    const std::string oid = HTMLEscape(row.FieldByName("Oid").AsString());
    const std::string guardian = row.FieldByName("Guardian").AsString();
    table.StartRow();
    table.StartItem();
    const bool boy = !sex.empty() && sex.front() == 'M';
    table.AddImageFull(boy ? "childm.png" : "childf.png", false, SexWord(sex), 48, 48);
    table.EndItem();
    // One link per drawn row, in row order. It takes the Oid unescaped, unlike the link in the
    // markup below.
    RowLinks.push_back("child://" + row.FieldByName("Oid").AsString());
    table.AddItem("<a href=\"child://" + oid + "\">" +
                  HighlightHTML(row.FieldByName("Name").AsString(), FSearchText) + "</a>");
    if (!guardian.empty()) {
        const std::string number = HTMLEscape(row.FieldByName("MemNum").AsString());
        table.AddItem("<br/>Child of " + HTMLEscape(Program().vocabulary->Member) + " " +
                      "<a href=\"member://" + number + "\">" + number + " " + HTMLEscape(guardian) +
                      "</a>");
    } else {
        table.AddItem("<br/><b>No parent!</b>");
    }
    table.EndRow();
}

}  // namespace playdex
