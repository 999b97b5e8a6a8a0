#pragma once
// The purchase invoice report: the toys bought on one day, supplier by supplier, each supplier
// closed by its totals (price, discount price and, when asked for, VAT) and the discount it
// gave. Totals are kept per currency, one row each, so toys priced in two currencies are never
// added up.
#include <string>

#include "base/date_time.h"
#include "domain/money.h"
#include "ui/list_generator.h"

namespace playdex {

class TToyInvoice : public TListGenerator {
  public:
    static constexpr const char* NoVat = "None";
    static constexpr const char* VatOfPrice = "VAT of Price";
    static constexpr const char* VatOfDiscount = "VAT of Discount";
    // Reads the VAT rate of the settings.
    TToyInvoice();

    // The day the toys were bought: sets the title and the query's parameter.
    void SetPurchaseDate(TDateTime date);
    // One of NoVat, VatOfPrice, VatOfDiscount; anything else is taken as NoVat.
    void SetVatColumn(const std::string& choice);
    const std::string& VatColumn() const { return FVatColumn; }
    TDateTime PurchaseDate() const { return FDate; }
    // The VAT rate in ten-thousandths (1750 is 17.5 %).
    std::int64_t VatRate() const { return FVatRate; }

    void ColumnDef(int index, TColumnDef& def) override;
    void BeforeRows(const TStatement& data) override;
    void AddHTMLRow(const TStatement& row, THTMLTable& table) override;
    void AfterRows(THTMLTable& table) override;

  private:
    bool ShowsVat() const { return FVatColumn != NoVat; }
    // The supplier's totals, one row per currency, and the discount it gave.
    void AddTotals(THTMLTable& table);
    // Starts the next supplier's totals.
    void ClearTotals();

    TDateTime FDate;
    std::string FVatColumn = NoVat;
    std::int64_t FVatRate = 0;
    std::string FSupplier;
    bool FHasSupplier = false;
    TMoneyTotals FPrice, FDiscount, FVat;
};

// The rate used when the settings give none that reads: 17.5 %, in ten-thousandths.
constexpr std::int64_t UsualVatRate = 1750;
// The VatRate setting in ten-thousandths: a decimal fraction from 0 to 1 with at most four
// decimals ("0.175" is 1750). Anything else is logged and UsualVatRate is used.
std::int64_t VatRateSetting();
// The VAT of an amount at `rate` ten-thousandths, rounded half away from zero to a
// ten-thousandth.
std::int64_t VatOf(std::int64_t amount, std::int64_t rate);
// part / whole as a percentage with one decimal, rounded half away from zero ("12.5").
std::string PercentText(std::int64_t part, std::int64_t whole);

}  // namespace playdex
