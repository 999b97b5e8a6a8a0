#pragma once
// Changes to many toys at once: deleting the toys written off between two dates
// (ScreenCode::DeleteWrittenOffToys) and changing hire charges (ScreenCode::HireCharge).
#include <cstdint>
#include <string>

#include "base/date_time.h"
#include "ui/input_screens.h"

namespace playdex {

class TWriteOffToyDeleteUI : public TUIInput {
  public:
    TWriteOffToyDeleteUI();
    bool CheckInput() override;
    // Counts, asks, deletes in one transaction and says so; none in the range is said at the
    // second date.
    bool Execute() override;

    TDateTime From, To;
};

class THireChargeUI : public TUIInput {
  public:
    static constexpr const char* ChoiceField = "Hire charge should be";
    static constexpr const char* AmountField = "by/to the amount";
    static constexpr const char* LowerField = "if the current hire charge is greater than";
    static constexpr const char* UpperField = "and less than";

    THireChargeUI();
    void DefaultDocument() override;
    bool CheckInput() override;
    // Changes the charges after the person confirmed their count, then opens the welcome page.
    bool Execute() override;

    int Direction = 1;
    std::string Category, Branch;
    std::int64_t Amount = 0, Lower = 0, Upper = 0;
};

}  // namespace playdex
