#pragma once
// The child page (ScreenCode::ViewChild with the child's Oid, ScreenCode::CreateChild): one
// child of a member family shown, edited, created for a member found in "Find a member", and
// deleted. After a save or a delete the member's page opens.
#include <string>

#include "domain/child.h"
#include "ui/object_ui.h"

namespace playdex {

class TViewChildUI : public TUIObject {
  public:
    static constexpr const char* NameMessage = "Please type a name";
    static constexpr const char* DateMessage = "Please correct the date of birth dd/mm/yyyy";
    static constexpr const char* FutureDateMessage =
        "Please correct the date of birth, which is later than today";

    TViewChildUI();

    // Code 21: asks whose child it is; a cancelled search opens the welcome page.
    bool Init(std::uint8_t code) override;
    bool InitFor(std::uint8_t code, const std::string& data) override;
    void ProcessForm(const std::string& button, const TFormFields& pairs) override;

    TChild& Child() { return static_cast<TChild&>(*Record); }

  protected:
    bool ReadForm(const TFormFields& pairs) override;
    void ShowView() override;
    void ShowEdit() override;
    void AfterSave() override;
    bool CanDelete(std::string& reason) override;
    std::string RecordTitle() const override;
    void BeforeTable() override;
};

}  // namespace playdex
