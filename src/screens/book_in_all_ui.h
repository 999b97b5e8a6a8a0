#pragma once
// Book in all (ScreenCode::BookInAll): every toy a member has taken back today, with no fines,
// after the member number is confirmed.
#include <string>

#include "ui/input_screens.h"

namespace playdex {

class TBookInAllUI : public TUIInput {
  public:
    static constexpr const char* MemberField = "Member number";

    TBookInAllUI();

    // Data: the member number the field starts with.
    bool InitFor(std::uint8_t code, const std::string& data) override;
    bool CheckInput() override;
    // Books the loans in once; the page then asks again, so that showing it again never books
    // anything in a second time.
    bool Execute() override;

    // The branch of the member, taken by the check.
    std::string MemberBranch;
};

}  // namespace playdex
