#pragma once
// Screens that remember what was typed into them last time, in user.ini, one section per
// screen class (TBookOutUI -> BookOut, TUIHistoryList -> HistoryList). Nothing is remembered
// or recalled while the UIMemory setting is off.
#include <string>

#include "ui/screen.h"
#include "ui/user_input.h"

namespace playdex {

class TMemoryUI : public TUI {
  public:
    virtual void Remember() {}
    virtual void Recall() {}

    // The key is the trimmed name; an empty name is not written.
    void WriteMemory(const std::string& name, const std::string& value);
    // The remembered value, or `defaultValue` when there is none or memory is off.
    std::string ReadMemory(const std::string& name, const std::string& defaultValue) const;

    // The section of this screen in user.ini.
    std::string MemorySection() const;
    // Whether there is a screen memory and the UIMemory setting is on.
    static bool MemoryOn();
};

// A screen with a form of its own (Input) whose values are checked before the screen acts.
class TMemoryInputUI : public TMemoryUI {
  public:
    // Every field but the branch field (named after the vocabulary's branch word).
    void Remember() override;
    void Recall() override;
    // Whether the typed values allow the screen to act; the base says no.
    virtual bool CheckInput() { return false; }
    // Valid := the input passed its checks; valid input is remembered.
    virtual void Validate() { ValidateInput(); }

    TUserInput Input;
    bool Valid = false;

    static constexpr const char* FillInStatus =
        "Fill in the form, use [Tab] to move between fields and [Return] for ok.";

  protected:
    // Valid := CheckInput, and false while any field has an error; remembers valid input.
    bool ValidateInput();
    // The input page, with the status that asks for it.
    void ShowInputPage();
    // The cycle of screens that show a list after asking: "OK" in any letter case reads and
    // checks the form, then shows the result, or the input page again with its errors; other
    // buttons go to the base screen.
    void ProcessListForm(const std::string& button, const TFormFields& pairs);

  private:
    bool IsBranchField(int index) const;
};

}  // namespace playdex
