#pragma once
// The history of a period (ScreenCode::HistoryList): the dates, the toy category and the branch
// are asked for, then the list shows. Opened with a year ("2011") it shows that year at once;
// as ScreenCode::HistoryQuery with a date, that day.
#include <string>

#include "screens/history_query.h"
#include "ui/list_screens.h"

namespace playdex {

class THistoryQueryUI : public TUIUserList {
  public:
    static constexpr const char* LowerField = "Lower date";
    static constexpr const char* UpperField = "Upper date";
    static constexpr const char* OrderMessage = "The upper date must be greater than the lower date";

    THistoryQueryUI();

    bool Init(std::uint8_t code) override;
    bool InitFor(std::uint8_t code, const std::string& data) override;
    bool CheckInput() override;

    THistoryQuery& Query() { return static_cast<THistoryQuery&>(*List); }

  private:
    // The branch field, once the window's current branch is known.
    void AddBranchField();
    bool FBranchAdded = false;
};

}  // namespace playdex
