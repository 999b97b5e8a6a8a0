#pragma once
// Removal of the members who left (ScreenCode::DeleteMembersWhoLeft): the members whose day of
// leaving lies between two days, after a count and a Yes, with their children. Members who
// still have toys on loan stay, and the page says how many.
#include <cstdint>

#include "base/date_time.h"
#include "ui/input_screens.h"

namespace playdex {

class TMemberDeleteLeftUI : public TUIInput {
  public:
    static constexpr const char* FromField = "Members who have left after";
    static constexpr const char* ToField = "and before";
    static constexpr const char* NoneLeft = "No members left between these dates";

    TMemberDeleteLeftUI();

    bool CheckInput() override;
    // Counts, asks, removes in one transaction and says so; nothing to remove, or a No, leaves
    // the form as it was.
    bool Execute() override;

    TDateTime From, To;
};

}  // namespace playdex
