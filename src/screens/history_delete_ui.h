#pragma once
// Removal of old history (ScreenCode::DeleteOldHistory): the loans borrowed before the start of
// the year a chosen number of years ago, after a count and a Yes.
#include <string>

#include "base/date_time.h"
#include "ui/input_screens.h"

namespace playdex {

class THistoryDeleteUI : public TUIInput {
  public:
    static constexpr const char* YearsField = "Years";
    static constexpr const char* YearsCaption = "Delete history records older than<br>years";
    static constexpr const char* YearsMessage = "Please choose an option";

    THistoryDeleteUI();

    bool CheckInput() override;
    // Counts, asks, removes in one transaction and says so; nothing to remove, or a No, leaves
    // the form as it was.
    bool Execute() override;

    int Years = 5;
    // The day whose year the years count back from; today unless set.
    TDateTime AsOf;
};

}  // namespace playdex
