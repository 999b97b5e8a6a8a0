#pragma once
// Remembered form values ("user.ini" in the config folder): read once at start-up, kept in
// memory for the run and written back at a clean shutdown. One section per screen class, keys
// named after the form's fields.
#include <filesystem>
#include <string>
#include <string_view>

#include "base/ini_file.h"

namespace playdex {

class TScreenMemory {
  public:
    // Reads the file; a missing file remembers nothing.
    explicit TScreenMemory(std::filesystem::path file);
    // The config folder + "user.ini".
    static std::filesystem::path DefaultFile();

    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;
    // Kept in memory until Save().
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    // Writes the remembered values back when any changed.
    void Save();

    // The section of a screen class: the name without its leading "T", then without a leading
    // or trailing "UI" (TUIToyInvoice -> ToyInvoice, TOptionsUI -> Options).
    static std::string SectionForClass(std::string_view className);

  private:
    TIniFile FIni;
};

}  // namespace playdex
