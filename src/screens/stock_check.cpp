/*
 * Builds the title, the statement and its parameters in SetCategory, then writes each row found as
 * a linked number and a name. The constructor sets no query, so SetCategory has to run before the
 * list is made. It may be called again for another choice, as it assigns each of these values
 * afresh.
 */
#include "screens/stock_check.h"

#include "base/html_escape.h"
#include "base/program.h"
#include "db/sql_select.h"
#include "db/statement.h"
#include "domain/branch.h"
#include "domain/categories.h"
#include "html/html_text.h"
#include "ui/summary_html.h"

namespace playdex {

TStockCheckReport::TStockCheckReport() {
    ZeroItemsOnPage = true;
    ColumnCount = 2;
    ZeroItemsText = "Either all " + Program().vocabulary->Toys +
                    " are on loan, or there are none in this category.";
}

void TStockCheckReport::SetCategory(const std::string& category, const std::string& branch) {
    const TVocabulary& words = *Program().vocabulary;
    FCategory = category;
    // An empty branch becomes AllBranches here, so the two tests below leave out both the title's
    // ending and the branch condition.
    FBranch = branch.empty() ? std::string(AllBranches) : branch;
    Title = "List of " + words.Toys + " not on loan in Category \"" + FCategory + "\"";
    if (FBranch != AllBranches) Title += " and " + words.Branch + " \"" + FBranch + "\"";

    TSQLSelect select;
    select.AddField("UserToyNum, Name");
    select.AddFrom("Toys");
    // Only the category's own toys are read, through the index on ToyNum; each is looked up
    // in the loans through theirs. A stock check is of one category: "ALL*" takes no toys.
    const TSqlCondition ofCategory = CategoryCondition(FCategory);
    select.AddWhere(ofCategory.Empty() ? "0 = 1" : ofCategory.text, ofCategory.values);
    // A null WrittenOff counts as not written off; a plain comparison with 0 would drop such toys.
    select.AddWhere("coalesce(WrittenOff, 0) = 0");
    if (FBranch != AllBranches) {
        const TBranchCondition ofBranch = BranchCondition(FBranch);
        select.AddWhere(ofBranch.sql, ofBranch.values);
    }
    select.AddWhere("not exists (select 1 from ToyLoan where ToyLoan.ToyNum = Toys.ToyNum)");
    // The order is by ToyNum, though the number shown is UserToyNum.
    select.AddOrderBy("ToyNum");
    // Statement and values come from the same select, so they must be taken together.
    Query = select.GetSQL();
    Parameters = select.Values();
}

void TStockCheckReport::ColumnDef(int index, TColumnDef& def) {
    ColumnFromTable({{"Number", 85, 0, 'T'}, {"Name", 200, 0, 'S'}}, index, def);
}

void TStockCheckReport::AddHTMLRow(const TStatement& row, THTMLTable& table) {
    const std::string number = row.FieldByName("UserToyNum").AsString();
    table.StartRow();
    table.AddItem(ToyLinkHTML(number));
    table.AddItem(HTMLEscape(row.FieldByName("Name").AsString()));
    table.EndRow();
}

}  // namespace playdex
