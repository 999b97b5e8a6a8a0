#pragma once
// The picture of one toy, full size (ScreenCode::ViewToyImage): its summary box and, centred, the
// picture itself, opened by a click on the picture of the toy page or of any list.
#include <string>

#include "domain/toy.h"
#include "ui/screen.h"

namespace playdex {

class TViewToyImageUI : public TUI {
  public:
    bool InitFor(std::uint8_t code, const std::string& data) override;
    void GenerateDocument() override;
    void Refresh() override { GenerateDocument(); }

    TToy Toy;

  private:
    // What was asked for, when it is no toy.
    std::string FTyped;
};

}  // namespace playdex
