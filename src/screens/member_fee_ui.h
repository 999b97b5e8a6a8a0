#pragma once
// The fee payment page (ScreenCode::CreateFee, ScreenCode::ViewFee with the fee's Oid): one
// payment a member family made for a period of membership, recorded for a member chosen by
// number or through "Find a member", shown, edited and deleted. Once saved, a payment keeps its
// member.
#include <string>

#include "domain/member.h"
#include "domain/member_fee.h"
#include "ui/object_ui.h"

namespace playdex {

class TMemberFeeUI : public TUIObject {
  public:
    static constexpr const char* MemberMessage = "Please enter a member number";
    static constexpr const char* NoMemberMessage = "There is no member number ";
    static constexpr const char* AmountMessage = "Please enter an amount (not zero)";
    static constexpr const char* StartMessage = "Please enter a start date";
    static constexpr const char* EndMessage = "Please enter an end date";
    static constexpr const char* OrderMessage = "The start date is after the end date";
    static constexpr const char* ChooseButton = "Choose...";

    TMemberFeeUI();

    // Code 29: a new payment (no member yet, amount 0, both dates today).
    bool Init(std::uint8_t code) override;
    // Code 30: the payment with the Oid, and the member it belongs to.
    bool InitFor(std::uint8_t code, const std::string& data) override;
    // "Choose..." looks the member up in "Find a member"; the other buttons run the record cycle.
    void ProcessForm(const std::string& button, const TFormFields& pairs) override;

    TMemberFee& Fee() { return static_cast<TMemberFee&>(*Record); }
    // The member the payment belongs to; Exists is false while there is none.
    const TMember& Member() const { return FMember; }

  protected:
    bool ReadForm(const TFormFields& pairs) override;
    void ShowView() override;
    void ShowEdit() override;
    bool CanDelete(std::string& reason) override;
    std::string RecordTitle() const override;
    void BeforeTable() override;

  private:
    // Opens the member whose Oid the payment holds; forgets the member when there is none.
    void OpenMemberOfFee();
    // Makes `member` the payment's member.
    void TakeMember(const TMember& member);
    // Keeps every entry of a form that is drawn again, so that nothing typed is lost.
    void KeepTyped(const TFormFields& pairs);
    void ChooseMember(const TFormFields& pairs);

    TMember FMember;
};

}  // namespace playdex
