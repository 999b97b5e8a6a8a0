#pragma once
// The list of toy categories (ScreenCode::CategoryList); each count links to the toys of its
// category.
#include "screens/list_category.h"
#include "ui/list_screens.h"

namespace playdex {

class TListCategoryUI : public TUIList {
  public:
    TListCategoryUI() { List = std::make_unique<TListCategory>(); }
    // The wait page first: counting the toys of every category reads the whole stock.
    void GenerateDocument() override;
};

}  // namespace playdex
