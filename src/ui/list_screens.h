#pragma once
// The screens that show lists: TUIList shows its list at once, TUIUserList asks for input
// first, TCollationListUI shows a grouped statistics page after input.
#include <memory>
#include <string>

#include "ui/collation.h"
#include "ui/list_generator.h"
#include "ui/memory_ui.h"

namespace playdex {

class TUIList : public TMemoryInputUI {
  public:
    // The list page; the status is the item count, or "Error" when the list failed.
    void GenerateDocument() override;
    // A list shown again is read afresh: what was booked, paid or deleted meanwhile shows.
    void Refresh() override { GenerateDocument(); }

    std::unique_ptr<TListGenerator> List;

  protected:
    // The list into the document; false when it failed.
    bool GenerateList();
};

class TUIUserList : public TUIList {
  public:
    // "OK" in any letter case reads and checks the form; others go to the base screen.
    void ProcessForm(const std::string& button, const TFormFields& pairs) override;
    // The list after valid input, otherwise the input page.
    void GenerateDocument() override;
    // The list read afresh once the input was valid; the input page stays as it was.
    void Refresh() override {
        if (Valid) GenerateDocument();
    }
};

class TCollationListUI : public TMemoryInputUI {
  public:
    // As TUIUserList.
    void ProcessForm(const std::string& button, const TFormFields& pairs) override;
    // The collation after valid input, otherwise the input page.
    void GenerateDocument() override;

    std::unique_ptr<TCollation> Collation;
};

}  // namespace playdex
