#pragma once
// The options screen: the main settings changed from inside the program.
#include <map>
#include <string>
#include <vector>

#include "ui/screen.h"

namespace playdex {

class TOptionsUI : public TUI {
  public:
    bool Init(std::uint8_t code) override;
    void GenerateDocument() override;
    void ProcessForm(const std::string& button, const TFormFields& pairs) override;

  private:
    // Reads and checks the form; the messages of fields that cannot be taken, by field name.
    bool ReadForm(const TFormFields& pairs);
    void Save();
    std::string Shown(const std::string& field, const std::string& stored) const;

    TFormFields typed_;  // what was typed, shown again when the form comes back with messages
    std::map<std::string, std::string> messages_;
};

}  // namespace playdex
