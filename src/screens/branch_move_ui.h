#pragma once
// Moving every toy and member of one branch to another (ScreenCode::MoveBranch), after a Yes to
// the counts. Nothing is deleted; the history keeps the branch each loan was made at.
#include <string>

#include "ui/input_screens.h"

namespace playdex {

class TBranchToBranchUI : public TUIInput {
  public:
    TBranchToBranchUI();

    bool CheckInput() override;
    // Asks, moves in one transaction and says how many records moved; a No, or nothing to
    // move, leaves the form as it was.
    bool Execute() override;

    std::string From, To;
};

}  // namespace playdex
