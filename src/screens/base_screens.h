#pragma once
// The small screens the window itself needs: welcome, under development, cancelled and help.
#include <string>

#include "ui/framework_adapter_ui.h"
#include "ui/screen.h"

namespace playdex {

// The welcome screen (ScreenCode::Welcome).
class TUIWelcome : public TFrameworkAdapterUI {
  public:
    bool Init(std::uint8_t code) override;
    void ProcessForm(const std::string& button, const TFormFields& pairs) override;
};

class TUnderDevelopmentUI : public TUI {
  public:
    void GenerateDocument() override;
};

class TCancelledUI : public TUI {
  public:
    void GenerateDocument() override;
};

// Pages of the user guide; every link inside a help page opens another help page.
class THelpUI : public TUI {
  public:
    std::uint8_t ClickAction(const std::string& word) override;
    bool Init(std::uint8_t code) override;
    bool InitFor(std::uint8_t code, const std::string& data) override;
    void GenerateDocument() override;

  private:
    std::string path_;
    bool found_ = false;
};

}  // namespace playdex
