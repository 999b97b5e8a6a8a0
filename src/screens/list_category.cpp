/*
 * Combines the stored categories with a count of their toys in stock, either as an HTML table or
 * as plain rows for a caller. BeforeRows must run ahead of the rows, because ReadRow takes its
 * number from the FCounts map filled there. Page gets its rows through the generator, while
 * Execute drives the same steps itself; both ways fill FRows.
 */
#include "screens/list_category.h"

#include "base/program.h"
#include "base/text.h"
#include "db/database.h"
#include "domain/categories.h"
#include "html/html_text.h"

namespace playdex {

TListCategory::TListCategory() {
    ZeroItemsOnPage = true;
    const std::string& toy = Program().vocabulary->Toy;
    Title = "List of " + toy + " categories";
    ZeroItemsText = "There are no " + toy + " categories!";
    Query = "SELECT Category, Name FROM ToyCategory ORDER BY Category";
    ColumnCount = 3;
}

void TListCategory::ColumnDef(int index, TColumnDef& def) {
    ColumnFromTable({{"Category", 85, 0, 'S'}, {"Name", 85, 0, 'S'}, {"", 85, 1, '#'}}, index, def);
}

void TListCategory::BeforeRows(const TStatement&) {
    FRows.clear();
    FCounts.clear();
    // Stored toy numbers begin with the padded category code.
    TQueryPtr toys = QueryLibrary().getOpenDataSet(
        "SELECT substr(ToyNum, 1, 3) AS Category FROM Toys "
        "WHERE WrittenOff = 0 OR WrittenOff IS NULL");
    // One pass over the toys serves all categories. A code met for the first time starts at zero,
    // so three toys of one category leave 3 under its key.
    for (toys->First(); !toys->Eof(); toys->Next())
        ++FCounts[toys->FieldByName("Category").AsString()];
}

TListCategory::TRow TListCategory::ReadRow(const TStatement& row) const {
    TRow read;
    read.code = Trim(row.FieldByName("Category").AsString());
    read.name = row.FieldByName("Name").AsString();
    // The code was trimmed above, but the map keys are three characters cut from the toy number,
    // so it is padded again for the lookup. A category without toys in stock is not in the map and
    // keeps the default 0.
    const auto found = FCounts.find(PadCategory(read.code));
    if (found != FCounts.end()) read.toys = found->second;
    return read;
}

void TListCategory::AddHTMLRow(const TStatement& data, THTMLTable& table) {
    const TRow row = ReadRow(data);
    table.StartRow();
    table.StartItem();
    table.AddLink(HTMLEscape("cat://" + row.code), HTMLEscape(row.code));
    table.EndItem();
    table.AddItem(HTMLEscape(row.name));
    table.StartItem();
    if (row.toys > 0) table.AddLink(HTMLEscape("toys://" + row.code), std::to_string(row.toys));
    table.EndItem();
    table.EndRow();
    FRows.push_back(row);
}

void TListCategory::AddListItem(const TStatement& data, TListControl& list) {
    const TRow row = ReadRow(data);
    auto& item = list.AddItem(row.code);
    item.subItems = {row.name, std::to_string(row.toys)};
}

void TListCategory::Execute() {
    // Emptied before the query, so a failed open leaves no rows or count from an earlier run.
    FRows.clear();
    Count = 0;
    if (!OpenQuery()) return;
    BeforeRows(*FDataSet);
    for (FDataSet->First(); !FDataSet->Eof(); FDataSet->Next()) FRows.push_back(ReadRow(*FDataSet));
    CloseDataSet();
    Count = static_cast<int>(FRows.size());
}

std::string TListCategory::Page() {
    THTMLDocument page;
    HeaderHTML = AppHeader("");
    GenerateHTML(page);
    return page.GetText();
}

}  // namespace playdex
