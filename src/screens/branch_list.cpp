/*
 * Lists the branches with figures that come from two further queries. BeforeRows loads the toy and
 * member figures into maps keyed by branch code, AddHTMLRow looks each branch up in them, and
 * AfterRows adds the Base row and the totals. The running totals grow inside AddFigures as rows
 * are written, so BeforeRows must reset them first and the totals row must come last. Figures
 * under a code that gets no row are therefore in no total.
 */
#include "screens/branch_list.h"

#include "base/program.h"
#include "db/database.h"
#include "db/statement.h"
#include "domain/branch.h"
#include "domain/currency.h"
#include "domain/member.h"
#include "html/html_text.h"

namespace playdex {

namespace {

// The sign of the user's currency.
std::string CurrencySign() {
    // Without a user configuration the sign is that of GBP; a code not tested below gets the pound
    // sign too.
    const std::string code =
        Program().userConfig ? Program().userConfig->DefaultCurrency : std::string("GBP");
    if (code == "EUR") return "\u20AC";
    if (code == "USD" || code == "AUD") return "$";
    if (code == "IRN") return "IR\u00A3";
    return "\u00A3";
}

// An amount of ten-thousandths with the currency sign and two decimals: "£12.50", "-£1.00".
std::string MoneyText(std::int64_t amount) {
    const std::string text = AmountText(amount);
    if (!text.empty() && text.front() == '-') return "-" + CurrencySign() + text.substr(1);
    return CurrencySign() + text;
}

// The average to the nearest ten-thousandth, halves away from zero.
std::int64_t Average(std::int64_t total, std::int64_t count) {
    // Integer division cuts toward zero, so the remainder decides whether to step one further: 200
    // / 3 is 66 remainder 2, and 4 >= 3 gives 67, while -200 gives -67. The count must be above
    // zero.
    std::int64_t quotient = total / count;
    const std::int64_t remainder = total % count;
    if (2 * (remainder < 0 ? -remainder : remainder) >= count) quotient += total < 0 ? -1 : 1;
    return quotient;
}

}  // namespace

TListBranches::TListBranches() {
    Title = "List of branches";
    ZeroItemsText = "There are no branches!";
    Query = "#BRANCHLIST";
    ColumnCount = 6;
}

void TListBranches::ColumnDef(int index, TColumnDef& def) {
    const TVocabulary& words = *Program().vocabulary;
    ColumnFromTable({{"Branch", 85, 0, 'S'},
                     {"Name", 85, 0, 'S'},
                     {"Active " + words.Toys, 85, 1, '#'},
                     {"Total cost", 85, 1, '#'},
                     {"Average cost", 85, 1, '#'},
                     {words.Members, 85, 1, '#'}},
                    index, def);
}

void TListBranches::BeforeRows(const TStatement&) {
    FToys.clear();
    FMembers.clear();
    FTotalToys = FTotalCost = FTotalMembers = 0;
    TQueryPtr toys = QueryLibrary().getQueryWithParameters("#TOYSPERBRANCH", {});
    toys->Open();
    for (toys->First(); !toys->Eof(); toys->Next())
        FToys[toys->FieldByName("Branch").AsString()] = {
            toys->FieldByName("NumToys").AsInteger(), toys->FieldByName("PricedToys").AsInteger(),
            toys->FieldByName("CostToys").AsInteger()};
    TQueryPtr members = QueryLibrary().getQueryWithParameters("#CURRENTMEMBERSPERBRANCH",
                                                              {CurrentMemberCutOffValue()});
    members->Open();
    for (members->First(); !members->Eof(); members->Next())
        FMembers[members->FieldByName("Branch").AsString()] =
            members->FieldByName("NumMembers").AsInteger();
}

// Writes the last four cells of a branch's row and adds its figures to the totals. A null pointer
// means that no figures were found: the cells stay blank but are still written, so the columns
// keep their places.
void TListBranches::AddFigures(THTMLTable& table, const TToyFigures* toys,
                               const std::int64_t* members) {
    if (toys) {
        table.AddItem(std::to_string(toys->count));
        table.AddItem(MoneyText(toys->cost));
        // The divisor is the number of priced toys, not of all toys: 8 priced out of 10 with a
        // cost of 400000 (40.00) average 5.00, not 4.00. With none priced the cell is blank, which
        // also keeps Average from dividing by zero.
        table.AddItem(toys->priced > 0 ? MoneyText(Average(toys->cost, toys->priced)) : "");
        FTotalToys += toys->count;
        FTotalCost += toys->cost;
    } else {
        table.AddItem("");
        table.AddItem("");
        table.AddItem("");
    }
    if (members) {
        table.AddItem(std::to_string(*members));
        FTotalMembers += *members;
    } else {
        table.AddItem("");
    }
}

void TListBranches::AddHTMLRow(const TStatement& row, THTMLTable& table) {
    const std::string code = row.FieldByName("Code").AsString();
    const std::string name = row.FieldByName("Name").AsString();
    table.StartRow();
    table.AddItem("<a href=\"branch://" + HTMLEscape(code) + "\">" + HTMLEscape(code) + "</a>");
    // A name that only repeats the code is left out.
    table.AddItem(name == code ? "" : HTMLEscape(name));
    const auto toys = FToys.find(code);
    const auto members = FMembers.find(code);
    AddFigures(table, toys == FToys.end() ? nullptr : &toys->second,
               members == FMembers.end() ? nullptr : &members->second);
    table.EndRow();
}

void TListBranches::AfterRows(THTMLTable& table) {
    // Base: the toys and members marked Base and those with no branch at all.
    TToyFigures baseToys;
    std::int64_t baseMembers = 0;
    for (const std::string& code : {std::string(BaseBranch), std::string()}) {
        if (const auto toys = FToys.find(code); toys != FToys.end()) {
            baseToys.count += toys->second.count;
            baseToys.priced += toys->second.priced;
            baseToys.cost += toys->second.cost;
        }
        if (const auto members = FMembers.find(code); members != FMembers.end())
            baseMembers += members->second;
    }
    table.StartRow();
    table.AddItem(std::string(BaseBranch));
    table.AddItem("");
    // Both pointers are set, so Base shows counts of 0 where another branch without figures shows
    // blanks.
    AddFigures(table, &baseToys, &baseMembers);
    table.EndRow();

    table.StartRow();
    table.AddItem("");
    table.AddItem("Totals :");
    table.AddItem(std::to_string(FTotalToys));
    table.AddItem(MoneyText(FTotalCost));
    // There is no overall average, as the priced counts are not added up across rows.
    table.AddItem("");
    table.AddItem(std::to_string(FTotalMembers));
    table.EndRow();
}

}  // namespace playdex
