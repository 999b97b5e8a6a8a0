#pragma once
// One extra field definition: made new for toys (ScreenCode::NewToyExtraField) or members
// (ScreenCode::NewMemberExtraField), or opened by its Oid for editing
// (ScreenCode::EditExtraField). A saved definition goes back to the list of its kind.
#include <string>
#include <vector>

#include "domain/extra_field.h"
#include "ui/object_ui.h"

namespace playdex {

class TExtraFieldUI : public TUIObject {
  public:
    TExtraFieldUI();

    bool Init(std::uint8_t code) override;
    bool InitFor(std::uint8_t code, const std::string& data) override;
    void ProcessForm(const std::string& button, const TFormFields& pairs) override;

    TExtraField& Definition() { return static_cast<TExtraField&>(*Record); }

    static constexpr const char* CodesHint =
        "<i>(If you want to restrict what data can be entered as a key then set the type to "
        "\"Codes Only\" and enter the codes here)</i>";

  protected:
    bool ReadForm(const TFormFields& pairs) override;
    void ShowView() override;
    void ShowEdit() override;
    void BeforeTable() override;
    std::string RecordTitle() const override;

  private:
    // "Editing Toy extra field", "Creating new Member extra field" ...
    std::string Heading();
};

// The codes of a typed list: each trimmed, "=" made "-" and a double quote "'", blank lines
// left out.
std::vector<std::string> CodesFromText(const std::string& text);

}  // namespace playdex
