#pragma once
// The statistics lists (ScreenCode::MostActiveMembers, LeastActiveMembers, MostPopularToys,
// LeastPopularToys): one screen that shows the list of its code. Each count links to the
// member's or the toy's history.
#include <cstdint>
#include <string>

#include "ui/list_screens.h"

namespace playdex {

class TStatsListUI : public TUIList {
  public:
    TStatsListUI();

    // Chooses the list of the code; false for a code that has none.
    bool Init(std::uint8_t code) override;
    // "historymember" and "historytoy" open the history of the member or toy clicked.
    std::uint8_t ClickAction(const std::string& word) override;
    // The wait page first: the lists count the whole history.
    void GenerateDocument() override;
};

}  // namespace playdex
