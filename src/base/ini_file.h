#pragma once
// The one reader and writer of ini-style text files: settings, remembered form values and the
// definition files of reports, letters and labels. It behaves like a Windows profile file:
// - section and key names match without regard to (ASCII) case; the first section and the first
//   key of a name win;
// - lines whose first character is ";" or "#" are comments; comments, blank lines and every key
//   the program does not know stay where they are when the file is written back;
// - a value read loses the whitespace around it and then one outer pair of double or single
//   quotes; a value whose text would not survive that is written inside double quotes;
// - writing an existing key replaces its value in place, a new key goes after the last key of
//   its section and a new section at the end of the file;
// - CR, LF and NUL are removed from written values, and "=" and "[" from key names too, so that
//   no value can make a section or a key of its own.
// The file is read once when the object is made (a missing file is an empty one; a leading UTF-8
// byte order mark is skipped). Changes stay in memory until UpdateFile(), which replaces the file
// in one step: a new file of mode 0600 in the same folder, flushed to disk and renamed over the
// old one. Nothing is written when the object is destroyed.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/exceptions.h"

namespace playdex {

// Name=value pairs in file order.
using TNameValueList = std::vector<std::pair<std::string, std::string>>;

class EIniFileException : public ENestedException {
  public:
    using ENestedException::ENestedException;
    std::string ClassName() const override { return "EIniFileException"; }
};

class TIniFile {
  public:
    // Reads the file; throws EIniFileException when it exists but cannot be read.
    explicit TIniFile(std::filesystem::path file);

    const std::filesystem::path& FileName() const { return FFile; }

    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;
    // A value that is not a whole number (optional sign and decimal digits that fit an int) gives
    // the default.
    int ReadInteger(std::string_view section, std::string_view key, int defaultValue) const;
    // "0" is false, any other whole number true; a missing value or one that is not a number
    // gives the default.
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

    // Throws std::invalid_argument for a section or key name that is empty once cleaned.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int value);
    // Writes "1" or "0".
    void WriteBool(std::string_view section, std::string_view key, bool value);

    // True when the section holds at least one key, as a Windows profile file answers it.
    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view key) const;
    // Key names of the section in file order.
    std::vector<std::string> ReadSection(std::string_view section) const;
    // The section's keys with their values as ReadString gives them.
    TNameValueList ReadSectionValues(std::string_view section) const;
    // Section names in file order.
    std::vector<std::string> ReadSections() const;
    // Removes every copy of the section with all its lines.
    void EraseSection(std::string_view section);
    void DeleteKey(std::string_view section, std::string_view key);

    bool Modified() const { return FModified; }
    // Writes the changes, when there are any; throws EIniFileException when it cannot.
    void UpdateFile();

  private:
    enum class TLineKind { Other, Section, Key };
    struct TLine {
        TLineKind kind = TLineKind::Other;
        std::string text;   // the line as read or written, without its line end
        std::string name;   // section or key name, trimmed
        std::string value;  // raw value after "=", trimmed
    };
    // [first, last) lines of the first copy of a section; first is the header.
    struct TRange {
        std::size_t header;
        std::size_t end;
    };

    static TLine Parse(std::string text);
    bool FindSection(std::string_view section, TRange& range) const;
    // Index of the first key line of that name in the range, or npos.
    std::size_t FindKey(const TRange& range, std::string_view key) const;

    std::filesystem::path FFile;
    std::vector<TLine> FLines;
    bool FCrLf = false;
    bool FModified = false;
};

}  // namespace playdex
