#pragma once
// The screen through which a page of the page framework takes part in the screen stack: it holds
// the page address and, when it generates, has the main dispatcher push the page into its own
// document. A page that fails shows the error page inside the screen instead.
#include <string>

#include "ui/screen.h"

namespace playdex {

class TFrameworkAdapterUI : public TUI {
  public:
    bool Init(std::uint8_t code) override { return InitFor(code, ""); }
    bool InitFor(std::uint8_t code, const std::string& data) override;
    void GenerateDocument() override;
    const std::string& URL() const { return url_; }

  protected:
    std::string url_;
};

}  // namespace playdex
