#pragma once
// The program's settings, kept in "playdex.ini" in the config folder: one section per settings
// object. The file is opened only while settings are loaded or saved, so that a person may edit
// it while the program runs; keys, sections and comments the program does not know survive a
// save.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "base/ini_file.h"

namespace playdex {

constexpr const char* SettingsFileName = "playdex.ini";

class TConfiguration {
  public:
    // Derived classes call their own DefaultSettings() from their constructors.
    TConfiguration(std::string fileName, std::string section);
    virtual ~TConfiguration();
    TConfiguration(const TConfiguration&) = delete;
    TConfiguration& operator=(const TConfiguration&) = delete;

    // Reads the settings; the base only calls Validate. A missing file or key gives the
    // missing-key defaults.
    virtual void Load();
    // Writes the settings; the base clears the changed flag.
    virtual void Save();
    // The values before anything is loaded.
    virtual void DefaultSettings();
    // Replaces values that are out of range.
    virtual void Validate();

    const std::string& FileName() const { return FFileName; }
    const std::string& Section() const { return FSection; }
    // The config folder + the file name.
    std::filesystem::path FilePath() const;

    bool Changed() const { return FChanged; }
    void SetChanged(bool changed = true) { FChanged = changed; }

  protected:
    // Keeps the ini file open for one load or save, however deeply they call each other.
    class TOpenIni {
      public:
        explicit TOpenIni(TConfiguration& owner);
        ~TOpenIni();
        TOpenIni(const TOpenIni&) = delete;
        TOpenIni& operator=(const TOpenIni&) = delete;

      private:
        TConfiguration& FOwner;
        bool FOpened = false;
    };
    // The open file; only valid inside a TOpenIni.
    TIniFile& Ini();

  private:
    std::string FFileName;
    std::string FSection;
    std::unique_ptr<TIniFile> FIni;
    bool FChanged = false;
};

// The organisation's own settings: section "User".
class TUserConfig : public TConfiguration {
  public:
    TUserConfig();

    void Load() override;
    // Writes every key and clears the changed flag.
    void Save() override;
    void DefaultSettings() override;
    void Validate() override;

    // The "Catalogues" section: branch = catalogue address, passwords in the clear.
    TNameValueList GetCatalogues();
    // Writes each pair, the passwords protected, and clears the changed flag.
    void SetCatalogues(const TNameValueList& catalogues);

    std::string TitleBar;
    std::string DefaultScheme;
    std::string InitialList;
    int DaysOnLoan = 14;
    int DaysInBin = 31;
    int YearsInHistory = 5;
    bool Backgrounds = true;
    bool ToyPictures = true;
    bool UnderlineLinks = true;
    bool ShowMenuIcons = true;
    std::string FontName;
    int FontSizeScreen = 10;
    int FontSizePrinter = 12;
    std::string DefaultCurrency;
    bool UIMemory = true;
    int SizeOfToyImagePercent = 15;
    std::string CatalogueAddress;
    std::string ProxyServer;
    int FineType = 0;
    // Ten-thousandths of the currency unit; the file keeps hundredths.
    std::int64_t FineAmount = 0;
    // The VAT rate of the invoice report as a decimal fraction ("0.175" for 17.5 %), kept as
    // written; the report reads it.
    std::string VatRate = "0.175";
};

// The addresses outside the program that it shows or opens: the maker's web site, news, upgrade
// and support, and the compression tool the backup page suggests. Each is a setting of the
// "System" section with the maker's own as its default; an empty one (or one that is not a web or
// mail address) hides the link or menu item that would lead there.
struct TOutsideAddresses {
    std::string Web;
    std::string News;
    std::string Upgrade;
    std::string Support;  // a mail address
    std::string CompressionTool;
};

// The defaults: the addresses the program was made with.
TOutsideAddresses MakersAddresses();
// The addresses in use: those of the system settings, or the defaults before there are any.
TOutsideAddresses OutsideAddresses();
// The address with its query added after "?" (or "&" when it has one already); empty stays
// empty.
std::string WithQuery(const std::string& address, const std::string& query);
// One of the maker's pages with this installation's version in its query ("v=..."), so the page
// knows which installation asks; empty stays empty.
std::string WithProgramVersion(const std::string& address);

// Settings an IT department may set: section "System".
class TPlaydexConfig : public TConfiguration {
  public:
    TPlaydexConfig();

    void Load() override;
    // Writes Vocabulary, BackupTimestamp and Branch; never DatabasePath or the addresses.
    void Save() override;
    void DefaultSettings() override;

    // The full path of the settings file, for messages.
    std::filesystem::path SettingsFilePath() const { return FilePath(); }

    TDateTime BackupTimestamp;
    bool Branch = false;
    // The database folder chosen by an IT department, with a trailing "/"; empty for none.
    std::string DatabasePath;
    std::string Vocabulary;
    // Read, never written by the program.
    TOutsideAddresses Addresses;
};

// The page fonts a settings file may name; any other name becomes "Arial".
const std::vector<std::string>& PageFonts();
// The offered font of that name, spelt as the list spells it (blanks around and letter case do
// not count); "" when the name is none of them.
std::string OfferedPageFont(const std::string& name);

// "YYYYMMDDHHMMSS".
std::string TimestampText(TDateTime value);
// 14 characters give a date and time, 8 a date; anything else raises EConvertError.
TDateTime ParseTimestamp(std::string_view text);

// Program().userConfig and Program().systemConfig, each with its defaults.
void CreateSettings();
void ReleaseSettings();

// Logs the data folder and checks every folder in turn, creating a missing data folder with
// mode 0700; the program's own folders are read-only and only reported when missing. Never
// throws: a folder that cannot be made is logged and later file operations fail on their own.
void CheckFolders();
// Checks one folder the same way.
void CheckFolder(const std::filesystem::path& folder);
// Moves the data files and data images folders into the trimmed DatabasePath when that folder
// exists; logs why not otherwise.
void ApplyDatabaseOverride(const std::string& folder);

}  // namespace playdex
