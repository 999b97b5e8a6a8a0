#pragma once
// The child age report (ScreenCode::ChildAgeReport): asks for a branch when the library has
// branches, then counts the members' children by age and sex in a table with totals.
#include <string>

#include "domain/child_ages.h"
#include "ui/input_screens.h"

namespace playdex {

class TChildAgeReportUI : public TUIInput {
  public:
    static constexpr const char* Title = "Child Age Report";
    // The label of the last row, which holds the children older than 18.
    static constexpr const char* OverAgeLabel = "Over 18";

    TChildAgeReportUI();

    // Adds the branch field, which starts at the branch chosen on the welcome page.
    void DefaultDocument() override;
    bool CheckInput() override;
    // Counts the children and writes the report.
    bool Execute() override;

    // "ALL*" or the code of the branch chosen.
    std::string Branch;
    TChildAgeCounts Counts;
    // The day the ages are counted to; today unless set.
    TDateTime AsOf;

  private:
    void WriteReport();
};

}  // namespace playdex
