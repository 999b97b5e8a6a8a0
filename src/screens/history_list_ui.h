#pragma once
// The history of a member (ScreenCode::MemberHistory) or of a toy (ScreenCode::ToyHistory):
// opened with a number, or asking for one with the find dialog; without one it shows the loans
// borrowed or returned today.
#include <string>

#include "screens/history_list.h"
#include "ui/list_screens.h"

namespace playdex {

class TUIHistoryList : public TUIList {
  public:
    TUIHistoryList();

    // Asks for the member or the toy with its find dialog; cancelling keeps today's list.
    bool Init(std::uint8_t code) override;
    // Data: the member number (MemberHistory) or the toy number as shown (ToyHistory); whether
    // it is one.
    bool InitFor(std::uint8_t code, const std::string& data) override;

    TListHistory& History() { return static_cast<TListHistory&>(*List); }
};

}  // namespace playdex
