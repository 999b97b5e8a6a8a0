/*
 * Asks for a purchase date and a VAT choice and passes both to the invoice report it holds as
 * List.
 */
#include "screens/toy_invoice_ui.h"

#include "base/comma_text.h"
#include "base/program.h"
#include "ui/typed_values.h"

namespace playdex {

TUIToyInvoice::TUIToyInvoice() {
    // Has to be a TToyInvoice, because Invoice() casts List to that type without checking.
    List = std::make_unique<TToyInvoice>();
    Input.MaxRadioChoices = 5;
    Input.Title = "Choose your " + Program().vocabulary->Toy + " Invoice Report";
    Input.AddV(DateField, "", TUserInput::DateKind, ShortDate(Today()));
    Input.Add(VatField,
              CommaText({TToyInvoice::NoVat, TToyInvoice::VatOfPrice, TToyInvoice::VatOfDiscount}),
              TToyInvoice::NoVat);
}

bool TUIToyInvoice::CheckInput() {
    Invoice().SetVatColumn(Input.Value(Input.IndexOf(VatField)));
    const int dateField = Input.IndexOf(DateField);
    TDateTime date;
    if (ParseDateText(Input.Value(dateField), date)) {
        // On a bad date this is skipped and the report keeps its earlier date.
        Invoice().SetPurchaseDate(date);
        return true;
    }
    Input.SetError(dateField, DateMessage);
    return false;
}

}  // namespace playdex
