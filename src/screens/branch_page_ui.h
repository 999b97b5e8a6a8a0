#pragma once
// The branch page (ScreenCode::ViewBranch, ScreenCode::CreateBranch): one branch shown, edited,
// created under a code typed once, and deleted while no toy or member belongs to it.
#include <string>

#include "domain/branch.h"
#include "ui/object_ui.h"

namespace playdex {

class TViewBranchUI : public TUIObject {
  public:
    TViewBranchUI();

    bool Init(std::uint8_t code) override;
    bool InitFor(std::uint8_t code, const std::string& data) override;

    TBranch& Branch() { return static_cast<TBranch&>(*Record); }

  protected:
    bool ReadForm(const TFormFields& pairs) override;
    void ShowView() override;
    void ShowEdit() override;
    void AfterSave() override;
    bool CanDelete(std::string& reason) override;
    void BeforeTable() override;
    std::string RecordTitle() const override;

  private:
    // The form and its two-column table, started at the code's row after its label.
    void StartBranchTable();
    // A row of a label and the entry (or memo) that edits one text column.
    void AddEntryRow(const std::string& label, const std::string& column,
                     const std::string& value, bool memo = false);
};

}  // namespace playdex
