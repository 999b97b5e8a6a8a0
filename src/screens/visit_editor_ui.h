#pragma once
// The visits of one day (ScreenCode::EditVisits): a date and a branch are asked for, then every
// member of the branch is listed with a box ticked when the member visited that day; saving
// writes only the boxes that changed, and the form comes back for the next day.
#include <string>

#include "base/date_time.h"
#include "ui/input_screens.h"

namespace playdex {

class TEditVisitUI : public TUIInput {
  public:
    static constexpr const char* DateField = "Date to edit";
    static constexpr const char* MarkField = "Mark borrowers";
    static constexpr const char* DateMessage = "Please enter a date in the format dd/mm/yyyy";

    TEditVisitUI();

    bool Init(std::uint8_t code) override;
    bool InitFor(std::uint8_t code, const std::string& data) override;
    bool CheckInput() override;
    // The visit page.
    bool Execute() override;
    // On the visit page "Save" writes the changed ticks and "Cancel" goes back to the form;
    // otherwise the form's own cycle.
    void ProcessForm(const std::string& button, const TFormFields& pairs) override;
    // "member" opens the member's loans (ScreenCode::MemberLoans).
    std::uint8_t ClickAction(const std::string& word) override;

    TDateTime Date;
    // A branch code, or "ALL*" for every member (visits are then written at Base).
    std::string Branch = "ALL*";
    bool MarkBorrowers = true;

    // What the last "Save" did.
    struct TSaved {
        int made = 0;
        int deleted = 0;
        // Visits that could not be made or deleted; each is logged.
        int failed = 0;
    };
    TSaved LastSave;

  private:
    void AddBranchField();
    void Apply(const TFormFields& pairs);
    bool FBranchAdded = false;
};

}  // namespace playdex
