#pragma once
// Setting one extra field to one value in every toy or every member (ScreenCode::SetExtraField),
// in two steps: choose the field, then the value and whether values already set are replaced.
#include <string>

#include "domain/extra_field.h"
#include "ui/screen.h"

namespace playdex {

class TExtraFieldSetUI : public TUI {
  public:
    static constexpr const char* FieldEntry = "FieldName";
    static constexpr const char* TextEntry = "TextToSet";
    static constexpr const char* OverwriteEntry = "Overwrite";

    void GenerateDocument() override;
    void ProcessForm(const std::string& button, const TFormFields& pairs) override;

    // Open once a field has been chosen (step 2).
    TExtraField Definition;
    bool Overwrite = false;

  private:
    // The page of a step up to its first row, and from its buttons to its end.
    void StartStep(const std::string& title);
    void EndStep();
    void ShowChooseField();
    void ShowChooseValue();
    // Sets the value everywhere and says how many records changed.
    void SetEverywhere(const TFormFields& pairs);
    // Why the value cannot be set; shown on the second step.
    std::string FError;
};

}  // namespace playdex
