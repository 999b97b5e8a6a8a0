#pragma once
// The profile of the database (Tools, "Profile database"): one page of counts and dates that
// tell what the database holds.
#include <functional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "ui/screen.h"

namespace playdex {

// "13th December, 2026".
std::string ProfileDateText(TDateTime day);

// The lines of the profile, in order; `progress` is told the share of lines made so far.
std::vector<std::string> DatabaseProfileLines(const std::function<void(double)>& progress = {});

class TDatabaseProfileUI : public TUI {
  public:
    bool Init(std::uint8_t code) override;
    std::uint8_t ClickAction(const std::string& word) override;
    void GenerateDocument() override;
};

}  // namespace playdex
