#pragma once
// The written-off audit screen (ScreenCode::WrittenOffAudit): how the toys were acquired, an
// optional financial year and the period of writing off are asked for, then the toys are listed.
#include "screens/written_off_audit.h"
#include "ui/list_screens.h"

namespace playdex {

class TUIWToyAudit : public TUIUserList {
  public:
    static constexpr const char* KindField = "How toys were acquired";
    static constexpr const char* YearField = "Financial year of purchase";
    static constexpr const char* StartField = "Start of written off period";
    static constexpr const char* EndField = "End of written off period";
    static constexpr const char* YearMessage =
        "Please type a financial year (eg 1999 for 1/4/1999 -> 31/3/2000)";
    static constexpr const char* DateMessage = "Please type a date";

    TUIWToyAudit();

    bool CheckInput() override;

    TWToyAudit& Audit() { return static_cast<TWToyAudit&>(*List); }
};

}  // namespace playdex
