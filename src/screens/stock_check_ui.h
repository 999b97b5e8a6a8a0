#pragma once
// The stock check screen (ScreenCode::StockCheck): a category and a branch are asked for, then
// the toys of the category that are neither on loan nor written off are listed.
#include <string>

#include "screens/stock_check.h"
#include "ui/list_screens.h"

namespace playdex {

class TStockCheckUI : public TUIUserList {
  public:
    static constexpr const char* CategoryMessage = "Please choose a category";

    TStockCheckUI();

    // The fields, once the window's current branch is known, with their remembered values.
    void DefaultDocument() override;
    bool CheckInput() override;
    // "history" opens the toy's history list.
    std::uint8_t ClickAction(const std::string& word) override;

    TStockCheckReport& Report() { return static_cast<TStockCheckReport&>(*List); }
};

}  // namespace playdex
