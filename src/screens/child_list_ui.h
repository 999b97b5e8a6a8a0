#pragma once
// The orphans list (ScreenCode::ChildList): the children whose member number belongs to no
// member, each linked to its page.
#include "screens/child_lists.h"
#include "ui/list_screens.h"

namespace playdex {

class TListChildrenUI : public TUIList {
  public:
    TListChildrenUI() { List = std::make_unique<TListChildren>(); }
};

}  // namespace playdex
