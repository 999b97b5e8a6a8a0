#pragma once
// The small screens the window itself needs, and helper pages for screens.
#include <string>

#include "framework/framework_adapter_ui.h"
#include "ui/screen.h"

namespace playdex {

class THTMLGenerator;

// The welcome screen (code 96).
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

// A page with a picture beside a line of text, under the page banner.
void MessagePage(THTMLGenerator& generator, const std::string& text, const std::string& image);
// Shows "Please wait..." at once, without touching the current screen.
void ShowWaitPage(TScreenHost& host);
void ShowCancelledPage(THTMLGenerator& document);
// Help text and progress bar for a step of a long task (fraction 0..1).
void SetProgress(TScreenHost& host, const std::string& text, double fraction);

}  // namespace playdex
