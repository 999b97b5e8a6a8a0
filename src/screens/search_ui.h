#pragma once
// The answer to the search box of every page: a toy or member number opens that record at once;
// any other text lists the toys, members and children whose names hold it.
#include <cstdint>
#include <string>

#include "ui/screen.h"

namespace playdex {

class TSearchUI : public TUI {
  public:
    bool InitFor(std::uint8_t code, const std::string& data) override;
    void GenerateDocument() override;

    // The screen code it was opened with: ScreenCode::SearchAll, SearchToys or SearchMembers.
    std::uint8_t Mode = ScreenCode::SearchAll;
    std::string SearchText;

  private:
    // True when the text named an existing record, whose screen is then queued.
    bool OpenByNumber(const std::string& text);
};

}  // namespace playdex
