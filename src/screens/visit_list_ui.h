#pragma once
// The visit list (ScreenCode::VisitList): the dates and the branch are asked for, then the
// visits show; a day of the list opens the history of that day.
#include <string>

#include "screens/visit_list.h"
#include "ui/list_screens.h"

namespace playdex {

class TListVisitsUI : public TUIUserList {
  public:
    static constexpr const char* LowerField = "Lower date";
    static constexpr const char* UpperField = "Upper date";

    TListVisitsUI();

    bool Init(std::uint8_t code) override;
    bool InitFor(std::uint8_t code, const std::string& data) override;
    bool CheckInput() override;
    // "history" opens the history of a day (ScreenCode::HistoryQuery).
    std::uint8_t ClickAction(const std::string& word) override;

    TListVisits& Visits() { return static_cast<TListVisits&>(*List); }

    TDateTime Lower, Upper;
    std::string Branch;

  private:
    void AddBranchField();
    bool FBranchAdded = false;
};

}  // namespace playdex
