#pragma once
// Screens that ask, check and then act: TUIInput runs its Execute after a valid "Ok" (write off,
// renumber, delete, exports ...); TUIForm is the base of the screens with forms of their own
// (book out, book in, re-book).
#include <string>

#include "ui/memory_ui.h"

namespace playdex {

class TUIInput : public TMemoryInputUI {
  public:
    // Acts on valid input, writing its own page; the base says that nothing is assigned.
    virtual bool Execute();

    // Only the exact button "Ok" reads and checks the form; others go to the base screen.
    void ProcessForm(const std::string& button, const TFormFields& pairs) override;
    // Execute when the input is valid, otherwise the input page.
    void GenerateDocument() override;
};

class TUIForm : public TUI {
  public:
    // The posted value of the name, or "" when it was not posted.
    static std::string FormValue(const std::string& name, const TFormFields& pairs);
};

}  // namespace playdex
