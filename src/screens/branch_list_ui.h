#pragma once
// The list of branches (ScreenCode::BranchList) with their toys and members.
#include "screens/branch_list.h"
#include "ui/list_screens.h"

namespace playdex {

class TListBranchUI : public TUIList {
  public:
    TListBranchUI() { List = std::make_unique<TListBranches>(); }
};

}  // namespace playdex
