#pragma once
// A test bench for the window's own machinery: questions asked in the middle of an event, a long
// task that reports progress, a modal dialog with a page of its own, message boxes, downloads, and
// the find dialogs as a screen opens them. It is made only when the program is started with
// "--test-screens", for its own tests.
#include <string>

#include "ui/screen.h"

namespace playdex {

class TScreenFactory;

class TSelfTestUI : public TUI {
  public:
    bool Init(std::uint8_t code) override;
    void GenerateDocument() override;
    void ProcessForm(const std::string& button, const TFormFields& pairs) override;

  private:
    std::string result_;
    int generated_ = 0;
};

// Stands in for the child record screen until it is built: says
// which record it was opened for, so that what opens records can be tested.
class TSelfTestRecordUI : public TUI {
  public:
    bool InitFor(std::uint8_t code, const std::string& data) override;
    void GenerateDocument() override;

  private:
    std::string record_;
};

void RegisterSelfTestScreens(TScreenFactory& factory);

}  // namespace playdex
