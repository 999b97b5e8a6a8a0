#pragma once
// The category page (ScreenCode::ViewCategory, ScreenCode::CreateCategory): one toy category
// shown, edited, created under a code typed once, and deleted while no toy is numbered in it.
#include <string>

#include "domain/toy_category.h"
#include "ui/object_ui.h"

namespace playdex {

class TViewCategoryUI : public TUIObject {
  public:
    TViewCategoryUI();

    bool Init(std::uint8_t code) override;
    bool InitFor(std::uint8_t code, const std::string& data) override;
    // "cat" lists the toys of the category here rather than opening a category page.
    std::uint8_t ClickAction(const std::string& word) override;

    TToyCategory& Category() { return static_cast<TToyCategory&>(*Record); }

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
    void StartCategoryTable();
};

}  // namespace playdex
