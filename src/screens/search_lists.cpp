#include "screens/search_lists.h"

#include "base/program.h"
#include "base/text.h"
#include "db/sql_dialect.h"
#include "domain/member.h"
#include "domain/toy_number.h"
#include "html/html_text.h"
#include "screens/child_lists.h"

namespace playdex {

TToySearchList::TToySearchList() {
    ColumnCount = 2;
}

bool TToySearchList::UserFind(const std::string& text) {
    const TVocabulary& words = *Program().vocabulary;
    Title = "List of " + words.Toys + " with a name like \"" + text + "\"";
    ZeroItemsText = "There are no " + words.Toys + " with a name like \"" + text + "\".";
    Query = "#SEARCHTOYNAME";
    Parameters = {ContainsPattern(text)};
    FSearchText = Trim(text);
    return true;
}

void TToySearchList::ColumnDef(int index, TColumnDef& def) {
    ColumnFromTable({{Program().vocabulary->Toy, 85, 0, 'T'}, {"Name", 200, 0, 'S'}}, index, def);
}

void TToySearchList::AddHTMLRow(const TStatement& row, THTMLTable& table) {
    const std::string shown = ShownToyNumber(row.FieldByName("ToyNum").AsString());
    const std::string link = "toy://" + shown;
    RowLinks.push_back(link);
    table.StartRow();
    table.AddItem("<a href=\"" + HTMLEscape(link) + "\">" + HTMLEscape(shown) + "</a>");
    std::string name = HighlightHTML(row.FieldByName("Name").AsString(), FSearchText);
    if (row.FieldByName("WrittenOff").AsBoolean()) name += " <i>(written off)</i>";
    table.AddItem(name);
    table.EndRow();
}

TMemberSearchList::TMemberSearchList() {
    ColumnCount = 2;
}

bool TMemberSearchList::UserFind(const std::string& text) {
    Title = "List of members with name like \"" + text + "\"";
    ZeroItemsText = "There are no members with a name like \"" + text + "\"";
    Query = "#MEMBERSEARCH";
    Parameters = {ContainsPattern(text)};
    FSearchText = Trim(text);
    return true;
}

void TMemberSearchList::ColumnDef(int index, TColumnDef& def) {
    ColumnFromTable({{Program().vocabulary->Member, 85, 1, '#'}, {"Name", 200, 0, 'S'}}, index,
                    def);
}

void TMemberSearchList::AddHTMLRow(const TStatement& row, THTMLTable& table) {
    const std::string number = row.FieldByName("MemNum").AsString();
    const std::string link = "member://" + number;
    RowLinks.push_back(link);
    table.StartRow();
    table.AddItem("<a href=\"" + HTMLEscape(link) + "\">" + HTMLEscape(number) + "</a>");
    std::string name = HighlightHTML(row.FieldByName("Name").AsString(), FSearchText);
    if (!IsCurrentMember(row.FieldByName("DateLeft").AsDateTime())) name += " <i>(left)</i>";
    table.AddItem(name);
    table.EndRow();
}

}  // namespace playdex
