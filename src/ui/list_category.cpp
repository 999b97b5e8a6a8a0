/*
 * Joins two result sets in memory: toys in stock are tallied by the first three characters of
 * their number, then each category picks up its tally. Execute leaves the result in FRows, and the
 * writing methods only render those rows, so a caller that uses WriteTable or WriteTo directly has
 * to run Execute first. Page does both in order.
 */
#include "ui/list_category.h"

#include <map>

#include "app/program.h"
#include "app/text.h"
#include "db/database.h"
#include "domain/categories.h"
#include "ui/html_text.h"

namespace playdex {

std::string TListCategory::Title() const {
    return "List of " + Program().vocabulary->Toy + " categories";
}

std::string TListCategory::EmptyMessage() const {
    return "There are no " + Program().vocabulary->Toy + " categories!";
}

void TListCategory::Execute() {
    FRows.clear();
    // Stored toy numbers begin with the padded category code; in number order the toys of one
    // category follow each other.
    std::map<std::string, int> counts;
    {
        // NULL needs its own test because comparing it with 0 is not true in SQL, and such toys
        // would drop out of the count. The inner block ends this pointer's life before the
        // categories are queried.
        TQueryPtr toys = QueryLibrary().getOpenDataSet(
            "SELECT substr(ToyNum, 1, 3) AS Category, ToyNum FROM Toys "
            "WHERE WrittenOff = 0 OR WrittenOff IS NULL ORDER BY ToyNum");
        for (toys->First(); !toys->Eof(); toys->Next())
            ++counts[toys->FieldByName("Category").AsString()];
    }
    TQueryPtr categories = QueryLibrary().getOpenDataSet(SQL());
    for (categories->First(); !categories->Eof(); categories->Next()) {
        TRow row;
        row.code = Trim(categories->FieldByName("Category").AsString());
        row.name = categories->FieldByName("Name").AsString();
        // The map's keys are three characters cut from the toy number, so the trimmed code is
        // padded again before the lookup. A category without toys has no key and keeps the row's
        // default of 0.
        const auto found = counts.find(PadCategory(row.code));
        if (found != counts.end()) row.toys = found->second;
        FRows.push_back(std::move(row));
    }
}

void TListCategory::WriteTable(THTMLTable& table) const {
    table.Clear();
    table.AddColumn("Category", THAlign::Left);
    table.AddColumn("Name", THAlign::Left);
    table.AddColumn("", THAlign::Right);
    table.StartTable();
    table.AddHeadings();
    for (const TRow& row : FRows) {
        table.StartRow();
        table.StartItem();
        table.AddLink(HTMLEscape("cat://" + row.code), HTMLEscape(row.code));
        table.EndItem();
        table.AddItem(HTMLEscape(row.name));
        table.StartItem();
        // A count of 0 leaves the cell empty instead of linking to an empty list; the cell itself
        // is still written so that the row keeps three.
        if (row.toys > 0) table.AddLink(HTMLEscape("toys://" + row.code), std::to_string(row.toys));
        table.EndItem();
        table.EndRow();
    }
    table.EndTable();
}

void TListCategory::WriteTo(THTMLGenerator& page) const {
    page.AddHeading(HTMLEscape(Title()), 1);
    if (FRows.empty()) {
        page.AddParagraph(HTMLEscape(EmptyMessage()));
        return;
    }
    THTMLTable table;
    WriteTable(table);
    page.AddTable(table);
}

std::string TListCategory::Page() {
    Execute();
    THTMLDocument page;
    page.StartDoc();
    page.AddHead(HTMLEscape(Title()));
    page.StartBody();
    page.Append(AppHeader(""));
    WriteTo(page);
    page.EndBody();
    page.EndDoc();
    return page.GetText();
}

}  // namespace playdex
