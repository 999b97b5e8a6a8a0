#pragma once
// The extra field definitions of toys (ScreenCode::ToyExtraFields) or of members
// (ScreenCode::MemberExtraFields), with links to create, edit, delete and set them.
#include <string>

#include "ui/screen.h"

namespace playdex {

class TExtraFieldListUI : public TUI {
  public:
    bool Init(std::uint8_t code) override;
    void GenerateDocument() override;
    // Definitions change on the screens this one opens; coming back shows them as they are now.
    void Refresh() override { GenerateDocument(); }
    // "extrafieldtoy", "extrafieldmember", "extrafield", "delextrafield" and "setextrafield"
    // open the definition screens; other words as every screen.
    std::uint8_t ClickAction(const std::string& word) override;

    // Member definitions rather than toy definitions.
    bool Members = false;
};

}  // namespace playdex
