#pragma once
// Visits made from the loan history (ScreenCode::MakeVisitsFromHistory): every member who
// borrowed or returned a toy on a day of the chosen period gets a visit that day, when it has
// none.
#include <string>

#include "base/date_time.h"
#include "ui/input_screens.h"

namespace playdex {

class TVisitFromHistoryUI : public TUIInput {
  public:
    static constexpr const char* LowerField = "Lower date of history";
    static constexpr const char* UpperField = "Upper date of history";
    static constexpr const char* OrderMessage = "This date must be greater than the lower date";

    // The period runs from the first day of the history to today.
    TVisitFromHistoryUI();

    bool CheckInput() override;
    // Makes the visits of the borrowing days, then of the return days, and says how many.
    bool Execute() override;

    TDateTime Lower, Upper;
    // The visits the last run made.
    int Made = 0;
};

}  // namespace playdex
