/*
 * Builds the purchase invoice of one day and does its VAT and percentage arithmetic. The setters
 * prepare the title, query parameter and column count. While rows are written, BeforeRows resets
 * the state, AddHTMLRow adds each row to totals kept per currency and closes a supplier when the
 * name changes, and AfterRows closes the last one. This needs the rows of one supplier to arrive
 * together. Amounts and rates are integers in ten-thousandths.
 */
#include "screens/toy_invoice.h"

#include "base/logging.h"
#include "base/program.h"
#include "base/rounding.h"
#include "db/statement.h"
#include "html/html_text.h"
#include "ui/summary_html.h"

namespace playdex {

std::int64_t VatRateSetting() {
    if (!Program().userConfig) return UsualVatRate;
    const std::string& text = Program().userConfig->VatRate;
    long long rate = 0;
    // AmountScale stands for 1, or 100 %. "0.175" reads as 1750 and is used; "17.5" reads as
    // 175000, is above the limit and falls through to the warning.
    if (ParseAmount(text, rate) && rate >= 0 && rate <= AmountScale) return rate;
    Logger().warn("The VAT rate \"" + text + "\" of the settings is not a fraction from 0 to 1; " +
                  "the invoice report uses 0.175.");
    return UsualVatRate;
}

// The product is formed in 128 bits so that a large amount cannot overflow. For 100.00 at 17.5 %:
// 1000000 * 1750 / 10000 = 175000, which is 17.50.
std::int64_t VatOf(std::int64_t amount, std::int64_t rate) {
    return static_cast<std::int64_t>(
        RoundedQuotient(static_cast<__int128>(amount) * rate, AmountScale));
}

std::string PercentText(std::int64_t part, std::int64_t whole) {
    if (whole == 0) return "0.0";
    // A factor of 1000 gives tenths of a percent: 1 of 8 becomes 125, printed as "12.5".
    const __int128 tenths = RoundedQuotient(static_cast<__int128>(part) * 1000, whole);
    // The sign is kept apart because the whole part may be zero: -5 tenths would otherwise lose
    // its minus in -5 / 10 and not print as "-0.5".
    const bool negative = tenths < 0;
    const __int128 magnitude = negative ? -tenths : tenths;
    return (negative ? "-" : "") + std::to_string(static_cast<long long>(magnitude / 10)) + "." +
           std::to_string(static_cast<int>(magnitude % 10));
}

TToyInvoice::TToyInvoice() : FVatRate(VatRateSetting()) {
    Query = "#TOYINVOICE";
    ZeroItemsText = "There were no " + Program().vocabulary->Toys + " purchased on this date.";
    // Going through the setters makes the column count, title and query parameter agree with the
    // starting values.
    SetVatColumn(NoVat);
    SetPurchaseDate(Today());
}

void TToyInvoice::SetPurchaseDate(TDateTime date) {
    FDate = DateOf(date);
    Title = "Invoice for " + Program().vocabulary->Toys + " purchased on " + ShortDate(FDate);
    Parameters = {TSqlValue::Date(FDate)};
}

void TToyInvoice::SetVatColumn(const std::string& choice) {
    FVatColumn = choice == VatOfPrice || choice == VatOfDiscount ? choice : std::string(NoVat);
    // AddHTMLRow and AddTotals add their VAT cell under the same ShowsVat test, so cells and
    // columns stay in step.
    ColumnCount = ShowsVat() ? 7 : 6;
}

void TToyInvoice::ColumnDef(int index, TColumnDef& def) {
    // The table lists the VAT column even when it is hidden. With six columns, index 6 is turned
    // into -1 and so does not reach it.
    ColumnFromTable({{"Number", 85, 0, 'T'},
                     {Program().vocabulary->Toy + " name", 85, 0, 'S'},
                     {"Manufacturer", 85, 0, 'S'},
                     {"Acquired From", 85, 0, 'S'},
                     {"Cost", 85, 1, '#'},
                     {"With discount", 85, 1, '#'},
                     {FVatColumn, 85, 1, '#'}},
                    index < ColumnCount ? index : -1, def);
}

void TToyInvoice::ClearTotals() {
    FPrice.Clear();
    FDiscount.Clear();
    FVat.Clear();
}

void TToyInvoice::BeforeRows(const TStatement&) {
    ClearTotals();
    FSupplier.clear();
    FHasSupplier = false;
}

void TToyInvoice::AddHTMLRow(const TStatement& row, THTMLTable& table) {
    const std::string supplier = row.FieldByName("AcquiredFrom").AsString();
    // FHasSupplier tells "no row yet" from a supplier stored as empty text, which forms a group of
    // its own. The old totals are written before FSupplier is overwritten, because AddTotals
    // prints that name.
    if (FHasSupplier && supplier != FSupplier) {
        AddTotals(table);
        ClearTotals();
    }
    FSupplier = supplier;
    FHasSupplier = true;

    const std::int64_t price = row.FieldByName("Price").AsCurrency();
    const std::int64_t discount = row.FieldByName("DiscountPrice").AsCurrency();
    // The currency of the price is used for the discount price and the VAT too, so AddTotals can
    // walk the codes of FPrice alone.
    const std::string code = StoredMoney(price, row.FieldByName("PriceCur").AsString()).code;
    std::int64_t vat = 0;
    if (FVatColumn == VatOfPrice) vat = VatOf(price, FVatRate);
    if (FVatColumn == VatOfDiscount) vat = VatOf(discount, FVatRate);
    FPrice.Add({price, code});
    FDiscount.Add({discount, code});
    FVat.Add({vat, code});

    const std::string number = row.FieldByName("UserToyNum").AsString();
    table.StartRow();
    table.AddItem(ToyLinkHTML(number));
    table.AddItem(HTMLEscape(row.FieldByName("Name").AsString()));
    table.AddItem(HTMLEscape(row.FieldByName("Manufacturer").AsString()));
    table.AddItem(HTMLEscape(supplier));
    table.AddItem(HTMLEscape(CurrencyText(price, code) + " " + code));
    table.AddItem(HTMLEscape(CurrencyText(discount, code) + " " + code));
    if (ShowsVat()) table.AddItem(HTMLEscape(CurrencyText(vat, code)));
    table.EndRow();
}

void TToyInvoice::AfterRows(THTMLTable& table) {
    // A report without rows has no supplier to close.
    if (FHasSupplier) AddTotals(table);
}

void TToyInvoice::AddTotals(THTMLTable& table) {
    // A supplier whose price totals are zero in every currency gets no totals, discount or rule;
    // one nonzero currency is enough to show them all.
    bool anyPrice = false;
    for (const Money& total : FPrice.Totals()) anyPrice = anyPrice || total.amount != 0;
    if (!anyPrice) return;

    // Every amount of a row is in the currency of its price, so the price totals name them all.
    for (const std::string& code : FPrice.Codes()) {
        table.StartRow();
        table.AddTotalItem("");
        table.AddTotalItem("");
        table.AddTotalItem("Total :");
        table.AddTotalItem(HTMLEscape(FSupplier));
        table.AddTotalItem(HTMLEscape(CurrencyText(FPrice.Total(code), code)));
        table.AddTotalItem(HTMLEscape(CurrencyText(FDiscount.Total(code), code)));
        if (ShowsVat()) table.AddTotalItem(HTMLEscape(CurrencyText(FVat.Total(code), code)));
        table.EndRow();
    }

    // The discount the supplier gave, in each currency it was given in.
    for (const std::string& code : FPrice.Codes()) {
        // With a price total of 20.00 and a discount total of 17.50, saved is 25000 of 200000,
        // shown as 2.50 and 12.5%. Currencies with nothing saved are skipped.
        const std::int64_t price = FPrice.Total(code);
        const std::int64_t saved = price - FDiscount.Total(code);
        if (saved <= 0) continue;
        table.StartRow();
        table.AddTotalItem("");
        table.AddTotalItem("");
        table.AddTotalItem("Discount :");
        table.AddTotalItem("");
        table.AddTotalItem("");
        table.AddItem("<b>" + HTMLEscape(CurrencyText(saved, code)) + "</b>" + "<br/>" + "(" +
                      PercentText(saved, price) + "%" + ")");
        table.EndRow();
    }

    table.StartRow();
    table.AddItemSpan("<hr>&nbsp;", 0, 7);
    table.EndRow();
}

}  // namespace playdex
