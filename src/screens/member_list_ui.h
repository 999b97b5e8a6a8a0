#pragma once
// The member list (ScreenCode::MemberList): the range of member numbers, the branch and the
// printout are asked for, then the members show as a list or as record cards.
#include <cstdint>
#include <string>

#include "screens/member_list.h"
#include "ui/list_screens.h"

namespace playdex {

class TListMemberUI : public TUIUserList {
  public:
    static constexpr const char* PrintoutField = "Printout";
    static constexpr const char* ListChoice = "List";
    static constexpr const char* RecordsChoice = "Records";
    static constexpr const char* UpperBelowLower =
        "The upper number must not be below the lower number";

    TListMemberUI();

    bool Init(std::uint8_t code) override;
    bool InitFor(std::uint8_t code, const std::string& data) override;
    bool CheckInput() override;

    TListMember& Members() { return static_cast<TListMember&>(*List); }
    // "Lower " + {Member} + " number" and "Upper " + {Member} + " number".
    static std::string LowerField();
    static std::string UpperField();

  private:
    void AddBranchField();
    bool FBranchAdded = false;
};

}  // namespace playdex
