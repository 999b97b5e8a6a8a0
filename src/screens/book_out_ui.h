#pragma once
// Book out (ScreenCode::BookOut): a toy lent to a member. The entry page takes the toy number,
// the member number and the two dates and checks them; the confirmation page shows the toy, the
// member, the dates and the hire charge and books the toy out.
#include <map>
#include <string>

#include "base/date_time.h"
#include "domain/member_number.h"
#include "domain/money.h"
#include "domain/toy_number.h"
#include "screens/counter_form.h"

namespace playdex {

class TBookOutUI : public TCounterForm {
  public:
    TBookOutUI();

    // Data: a member number, or a toy number when it is not a member number.
    bool InitFor(std::uint8_t code, const std::string& data) override;
    // Back to the entry page with no toy; the member number and the dates stay.
    void Clear() override;
    void ProcessForm(const std::string& button, const TFormFields& pairs) override;

    TToyNumber Toy;
    TMemNumber Member;
    TDateTime Borrowed;
    TDateTime DueBack;
    std::string ToySummary;
    std::string MemberSummary;
    Money HireCharge;
    // The message beside each field ("ToyNum", "MemNum").
    std::map<std::string, std::string> Errors;

  private:
    void ReadFields(const TFormFields& pairs);
    // Runs the checks in order; true when the toy may be booked out.
    bool Check();
    bool CheckToy();
    bool CheckMember();
    bool CheckDates();
    void BookOut();
    void EntryPage() override;
    void ConfirmationPage() override;
};

}  // namespace playdex
