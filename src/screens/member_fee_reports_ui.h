#pragma once
// The forms of the member fee lists: the fees collected in a range of days
// (ScreenCode::FeesCollected) and the members unpaid on a day (ScreenCode::FeesUnpaid), each at
// one branch or all when the library has branches.
#include <string>

#include "screens/member_fee_reports.h"
#include "ui/list_screens.h"

namespace playdex {

class TMemberFeeCollectedReportUI : public TUIUserList {
  public:
    static constexpr const char* LowerField = "Lower date";
    static constexpr const char* UpperField = "Upper date";
    static constexpr const char* DateMessage = "The date(s) are incorrect";
    static constexpr const char* OrderMessage =
        "The upper date must be greater than the lower date";

    TMemberFeeCollectedReportUI();

    bool Init(std::uint8_t code) override;
    bool InitFor(std::uint8_t code, const std::string& data) override;
    bool CheckInput() override;

    TMemberFeeCollectedReport& Report() { return static_cast<TMemberFeeCollectedReport&>(*List); }

  private:
    bool FBranchAdded = false;
};

class TMemberFeeUnpaidReportUI : public TUIUserList {
  public:
    static constexpr const char* DayField = "Date that fees must be paid";
    static constexpr const char* DateMessage = "The date is incorrect";

    TMemberFeeUnpaidReportUI();

    bool Init(std::uint8_t code) override;
    bool InitFor(std::uint8_t code, const std::string& data) override;
    bool CheckInput() override;

    TMemberFeeUnpaidReport& Report() { return static_cast<TMemberFeeUnpaidReport&>(*List); }

  private:
    bool FBranchAdded = false;
};

}  // namespace playdex
