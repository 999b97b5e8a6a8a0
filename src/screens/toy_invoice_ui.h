#pragma once
// The invoice report screen (ScreenCode::ToyInvoice): the day of purchase and the VAT column are
// asked for, then the toys bought that day are listed.
#include "screens/toy_invoice.h"
#include "ui/list_screens.h"

namespace playdex {

class TUIToyInvoice : public TUIUserList {
  public:
    static constexpr const char* DateField = "Date of purchase";
    static constexpr const char* VatField = "VAT column";
    static constexpr const char* DateMessage = "Please type a date (d/m/yyyy)";

    TUIToyInvoice();

    bool CheckInput() override;

    TToyInvoice& Invoice() { return static_cast<TToyInvoice&>(*List); }
};

}  // namespace playdex
