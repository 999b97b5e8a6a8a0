/*
 * Lists written-off toys of one kind, bought or donated, with cost and discount totals kept apart
 * by currency. SetPeriod builds the title, the statement and its parameters together, so they
 * always describe the same choice. While the list is drawn, BeforeRows empties the two totals,
 * AddHTMLRow adds each toy to them, and AfterRows prints a row for each currency met.
 */
#include "screens/written_off_audit.h"

#include <set>

#include "base/html_escape.h"
#include "base/program.h"
#include "db/sql_select.h"
#include "db/statement.h"
#include "domain/currency.h"
#include "domain/toy.h"
#include "html/html_text.h"
#include "ui/summary_html.h"

namespace playdex {

TWToyAudit::TWToyAudit() {
    ZeroItemsOnPage = true;
    ColumnCount = 6;
    ZeroItemsText = "There were no " + Program().vocabulary->Toys + " written off in this period.";
    // Gives the list a working title and statement from the start, for today alone and any
    // financial year.
    SetPeriod(Purchased, 0, Today(), Today());
}

void TWToyAudit::SetPeriod(const std::string& kind, int year, TDateTime start, TDateTime end) {
    FKind = kind == Donated ? Donated : Purchased;
    // A year outside 1 to 9999 becomes 0, which leaves out both the year in the title and the
    // condition on the date acquired.
    FYear = year >= 1 && year <= 9999 ? year : 0;
    start = DateOf(start);
    end = DateOf(end);

    Title = Program().vocabulary->Toys + " ";
    if (FYear) Title += FKind + " in financial year " + std::to_string(FYear) + " and ";
    Title += " written off between " + ShortDate(start) + " and " + ShortDate(end);

    TSQLSelect select;
    select.AddField(
        "UserToyNum, Name, DateAcquired, DateWrittenOff, Price, PriceCur, DiscountPrice, "
        "DiscountPriceCur");
    select.AddFrom("Toys");
    select.AddWhere("WrittenOff = 1");
    if (FYear) {
        // 1 April of the year to 31 March of the next; the last year ends with the calendar.
        const TDateTime last =
            FYear < 9999 ? EncodeDate(FYear + 1, 3, 31) : EncodeDate(FYear, 12, 31);
        // For year 2023 the bounds are 1 April 2023 and 31 March 2024.
        select.AddWhere("DateAcquired >= ? and DateAcquired <= ?",
                        {TSqlValue::Date(EncodeDate(FYear, 4, 1)), TSqlValue::Date(last)});
    }
    select.AddWhere("DateWrittenOff >= ? and DateWrittenOff <= ?",
                    {TSqlValue::Date(start), TSqlValue::Date(end)});
    select.AddWhere("HowAcquired = ?", {HowAcquiredCode(FKind)});
    select.AddOrderBy("ToyNum");
    Query = select.GetSQL();
    // Each condition was added together with its own values, so the parameters stay in step with
    // the question marks: two dates and the kind without a year, four dates and the kind with one.
    Parameters = select.Values();
}

void TWToyAudit::ColumnDef(int index, TColumnDef& def) {
    ColumnFromTable({{"Number", 85, 0, 'T'},
                     {Program().vocabulary->Toy + " name", 200, 0, 'S'},
                     {"Date Acquired", 85, 0, 'D'},
                     {"Date Written Off", 85, 0, 'D'},
                     {"Cost", 85, 1, '#'},
                     {"Discount", 85, 1, '#'}},
                    index, def);
}

void TWToyAudit::BeforeRows(const TStatement&) {
    // Without this, drawing the list again would add the same toys to the earlier totals.
    FPrice.Clear();
    FDiscount.Clear();
}

void TWToyAudit::AddHTMLRow(const TStatement& row, THTMLTable& table) {
    const Money price =
        StoredMoney(row.FieldByName("Price").AsCurrency(), row.FieldByName("PriceCur").AsString());
    const Money discount = StoredMoney(row.FieldByName("DiscountPrice").AsCurrency(),
                                       row.FieldByName("DiscountPriceCur").AsString());
    FPrice.Add(price);
    FDiscount.Add(discount);

    const std::string number = row.FieldByName("UserToyNum").AsString();
    table.StartRow();
    table.AddItem(ToyLinkHTML(number));
    table.AddItem(HTMLEscape(row.FieldByName("Name").AsString()));
    table.AddItem(ShortDate(row.FieldByName("DateAcquired").AsDateTime()));
    table.AddItem(ShortDate(row.FieldByName("DateWrittenOff").AsDateTime()));
    // Rows show the bare amount; the currency code is passed on only for the total rows.
    table.AddItem(AmountText(price.amount));
    table.AddItem(AmountText(discount.amount));
    table.EndRow();
}

void TWToyAudit::AfterRows(THTMLTable& table) {
    bool anyPrice = false;
    // Totals are printed only if some currency has a price total other than zero, so an empty list
    // gets none.
    for (const Money& total : FPrice.Totals()) anyPrice = anyPrice || total.amount != 0;
    if (!anyPrice) return;
    // A toy's discount price may be kept in another currency than its price.
    std::set<std::string> codes;
    // The set merges both code lists and holds each code once, in alphabetical order: prices in
    // GBP with one discount in EUR give a EUR row, then a GBP row.
    for (const std::string& code : FPrice.Codes()) codes.insert(code);
    for (const std::string& code : FDiscount.Codes()) codes.insert(code);
    for (const std::string& code : codes) {
        table.StartRow();
        // Three blanks, the label and two amounts fill the six columns.
        for (int i = 0; i < 3; ++i) table.AddTotalItem("");
        table.AddTotalItem("Total :");
        table.AddTotalItem(HTMLEscape(CurrencyText(FPrice.Total(code), code)));
        table.AddTotalItem(HTMLEscape(CurrencyText(FDiscount.Total(code), code)));
        table.EndRow();
    }
}

}  // namespace playdex
