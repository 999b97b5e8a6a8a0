#include "base/settings.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <system_error>

#include "base/logging.h"
#include "base/maker.h"
#include "base/program.h"
#include "base/rounding.h"
#include "base/secrets.h"
#include "base/text.h"

namespace playdex {

namespace fs = std::filesystem;

namespace {

constexpr const char* CataloguesSection = "Catalogues";

bool HasBlankOrControl(const std::string& text) {
    for (unsigned char c : text)
        if (c <= ' ' || c == 127) return true;
    return false;
}

// An address from the settings file is used only when it is what it claims to be; anything else
// would be a dead link or a way into the page, so it is dropped, and said so.
std::string WebAddressSetting(const std::string& key, std::string value) {
    value = Trim(value);
    if (value.empty()) return value;
    const std::string lower = LowerCase(value.substr(0, 8));
    const bool web = StartsWith(lower, "http://") || StartsWith(lower, "https://");
    if (web && !HasBlankOrControl(value) && value.find_first_of("\"<>") == std::string::npos)
        return value;
    Logger().warn("The setting " + key + " is not a web address and is not used");
    return {};
}

std::string MailAddressSetting(const std::string& key, std::string value) {
    value = Trim(value);
    if (value.empty()) return value;
    const auto at = value.find('@');
    if (at != std::string::npos && at > 0 && at + 1 < value.size() &&
        value.find('@', at + 1) == std::string::npos && !HasBlankOrControl(value) &&
        value.find_first_of("\"<>:/?#&") == std::string::npos)
        return value;
    Logger().warn("The setting " + key + " is not a mail address and is not used");
    return {};
}

bool FolderExists(const fs::path& folder) {
    std::error_code ec;
    return fs::is_directory(folder, ec);
}

// Only reported: the program's own folders ship with it and are never made here.
void CheckProgramFolder(const fs::path& folder) {
    Logger().debug("Checking folder: " + folder.string());
    if (!FolderExists(folder)) Logger().warn("Program folder missing: " + folder.string());
}

}  // namespace

// ---- TConfiguration ----

TConfiguration::TConfiguration(std::string fileName, std::string section)
    : FFileName(std::move(fileName)), FSection(std::move(section)) {
    DefaultSettings();
}

TConfiguration::~TConfiguration() = default;

void TConfiguration::Load() {
    Validate();
}

void TConfiguration::Save() {
    FChanged = false;
}

void TConfiguration::DefaultSettings() {}

void TConfiguration::Validate() {}

fs::path TConfiguration::FilePath() const {
    return Program().folders.config / FFileName;
}

TConfiguration::TOpenIni::TOpenIni(TConfiguration& owner) : FOwner(owner) {
    if (FOwner.FIni) return;
    FOwner.FIni = std::make_unique<TIniFile>(FOwner.FilePath());
    FOpened = true;
}

TConfiguration::TOpenIni::~TOpenIni() {
    if (FOpened) FOwner.FIni.reset();
}

TIniFile& TConfiguration::Ini() {
    if (!FIni) throw std::logic_error("The settings file of [" + FSection + "] is not open");
    return *FIni;
}

// ---- TUserConfig ----

TUserConfig::TUserConfig() : TConfiguration(SettingsFileName, "User") {
    TUserConfig::DefaultSettings();
}

void TUserConfig::DefaultSettings() {
    TitleBar = "Lendora";
    DefaultScheme = "Default";
    InitialList = "List of toys due back today";
    DaysOnLoan = 14;
    DaysInBin = 31;
    YearsInHistory = 5;
    Backgrounds = true;
    ToyPictures = true;
    UnderlineLinks = true;
    ShowMenuIcons = true;
    FontName = "Tahoma";
    FontSizeScreen = 10;
    FontSizePrinter = 12;
    DefaultCurrency = "GBP";
    UIMemory = true;
    SizeOfToyImagePercent = 15;
    CatalogueAddress = "";
    ProxyServer = "";
    FineType = 0;
    FineAmount = 0;
    VatRate = "0.175";
}

void TUserConfig::Load() {
    TOpenIni open(*this);
    const TIniFile& ini = Ini();
    const std::string& s = Section();
    TitleBar = ini.ReadString(s, "TitleBar", "");
    DefaultScheme = ini.ReadString(s, "DefaultScheme", "");
    InitialList = ini.ReadString(s, "InitialList", "");
    DaysOnLoan = ini.ReadInteger(s, "DaysOnLoan", 14);
    DaysInBin = ini.ReadInteger(s, "DaysInBin", 50);
    YearsInHistory = ini.ReadInteger(s, "YearsInHistory", 5);
    Backgrounds = ini.ReadBool(s, "Backgrounds", true);
    ToyPictures = ini.ReadBool(s, "ToyPictures", true);
    UnderlineLinks = ini.ReadBool(s, "UnderlineLinks", true);
    ShowMenuIcons = ini.ReadBool(s, "ShowMenuIcons", true);
    // The old program's default is misspelt; Validate turns it into "Arial" as it always did.
    FontName = ini.ReadString(s, "FontName", "Verdanda");
    FontSizeScreen = ini.ReadInteger(s, "FontSizeScreen", 11);
    FontSizePrinter = ini.ReadInteger(s, "FontSizePrinter", 12);
    DefaultCurrency = ini.ReadString(s, "DefaultCurrency", "GBP");
    UIMemory = ini.ReadBool(s, "UIMemory", true);
    SizeOfToyImagePercent = ini.ReadInteger(s, "SizeOfToyImagePercent", 15);
    CatalogueAddress = ini.ReadString(s, "CatalogueAddress", "");
    ProxyServer = ini.ReadString(s, "ProxyServer", "");
    FineType = ini.ReadInteger(s, "FineType", 0);
    FineAmount = static_cast<std::int64_t>(ini.ReadInteger(s, "FineAmount", 0)) * 100;
    VatRate = Trim(ini.ReadString(s, "VatRate", "0.175"));
    TConfiguration::Load();
    SetChanged(false);
}

void TUserConfig::Save() {
    TOpenIni open(*this);
    TIniFile& ini = Ini();
    const std::string& s = Section();
    ini.WriteString(s, "TitleBar", TitleBar);
    ini.WriteString(s, "DefaultScheme", DefaultScheme);
    ini.WriteString(s, "InitialList", InitialList);
    ini.WriteInteger(s, "DaysOnLoan", DaysOnLoan);
    ini.WriteInteger(s, "DaysInBin", DaysInBin);
    ini.WriteInteger(s, "YearsInHistory", YearsInHistory);
    ini.WriteBool(s, "Backgrounds", Backgrounds);
    ini.WriteBool(s, "ToyPictures", ToyPictures);
    ini.WriteBool(s, "UnderlineLinks", UnderlineLinks);
    ini.WriteBool(s, "ShowMenuIcons", ShowMenuIcons);
    ini.WriteString(s, "FontName", FontName);
    ini.WriteInteger(s, "FontSizeScreen", FontSizeScreen);
    ini.WriteInteger(s, "FontSizePrinter", FontSizePrinter);
    ini.WriteString(s, "DefaultCurrency", DefaultCurrency);
    ini.WriteBool(s, "UIMemory", UIMemory);
    ini.WriteInteger(s, "SizeOfToyImagePercent", SizeOfToyImagePercent);
    ini.WriteString(s, "CatalogueAddress", CatalogueAddress);
    ini.WriteString(s, "ProxyServer", ProxyServer);
    ini.WriteInteger(s, "FineType", FineType);
    // Hundredths, rounded half away from zero.
    const auto hundredths = static_cast<std::int64_t>(RoundedQuotient(FineAmount, 100));
    ini.WriteString(s, "FineAmount", std::to_string(hundredths));
    ini.WriteString(s, "VatRate", VatRate);
    ini.UpdateFile();
    TConfiguration::Save();
}

void TUserConfig::Validate() {
    FontName = OfferedPageFont(FontName);
    if (FontName.empty()) FontName = "Arial";
    if (FontSizeScreen < 8 || FontSizeScreen > 16) FontSizeScreen = 10;
    if (FontSizePrinter < 8 || FontSizePrinter > 16) FontSizePrinter = 12;
    DefaultCurrency = std::string(Utf8Left(DefaultCurrency, 3));
    if (SizeOfToyImagePercent < 10) SizeOfToyImagePercent = 10;
    if (SizeOfToyImagePercent > 35) SizeOfToyImagePercent = 35;
    if (FineType < 0 || FineType > 5) FineType = 0;
}

TNameValueList TUserConfig::GetCatalogues() {
    TOpenIni open(*this);
    TNameValueList catalogues = Ini().ReadSectionValues(CataloguesSection);
    for (auto& [branch, address] : catalogues) {
        try {
            address = UnprotectAddressPassword(address);
        } catch (const ESecretError& e) {
            // Kept as stored, so that saving the list again does not lose the password.
            Logger().warn("Cannot read the catalogue password of branch [" + branch +
                          "]: " + e.Text());
        }
    }
    return catalogues;
}

void TUserConfig::SetCatalogues(const TNameValueList& catalogues) {
    TOpenIni open(*this);
    TIniFile& ini = Ini();
    for (const auto& [branch, address] : catalogues)
        ini.WriteString(CataloguesSection, branch, ProtectAddressPassword(address));
    ini.UpdateFile();
    SetChanged(false);
}

// ---- outside addresses ----

TOutsideAddresses MakersAddresses() {
    return {MakerWebAddress, MakerNewsAddress, MakerUpgradeAddress, MakerSupportAddress,
            CompressionToolAddress};
}

TOutsideAddresses OutsideAddresses() {
    const auto& system = Program().systemConfig;
    return system ? system->Addresses : MakersAddresses();
}

std::string WithQuery(const std::string& address, const std::string& query) {
    if (address.empty()) return address;
    return address + (address.find('?') == std::string::npos ? "?" : "&") + query;
}

std::string WithProgramVersion(const std::string& address) {
    return WithQuery(address, std::string("v=") + ProductVersion);
}

// ---- TPlaydexConfig ----

TPlaydexConfig::TPlaydexConfig() : TConfiguration(SettingsFileName, "System") {
    TPlaydexConfig::DefaultSettings();
}

void TPlaydexConfig::DefaultSettings() {
    BackupTimestamp = IncDay(Now(), -1);
    Branch = false;
    DatabasePath = "";
    Vocabulary = "Toy Library";
    Addresses = MakersAddresses();
}

void TPlaydexConfig::Load() {
    TOpenIni open(*this);
    const TIniFile& ini = Ini();
    const std::string& s = Section();
    try {
        BackupTimestamp = ParseTimestamp(ini.ReadString(s, "BackupTimestamp", ""));
    } catch (const EConvertError&) {
        BackupTimestamp = TDateTime();
    }
    Branch = ini.ReadBool(s, "Branch", true);
    DatabasePath = Trim(ini.ReadString(s, "DatabasePath", ""));
    if (!DatabasePath.empty() && DatabasePath.back() != '/') DatabasePath += '/';
    Vocabulary = Trim(ini.ReadString(s, "Vocabulary", "Toy Library"));
    const TOutsideAddresses maker = MakersAddresses();
    // Each address read under its key and checked as what it must be, named by the same key.
    auto web = [&](const std::string& key, const std::string& fallback) {
        return WebAddressSetting(key, ini.ReadString(s, key, fallback));
    };
    Addresses.Web = web("WebAddress", maker.Web);
    Addresses.News = web("NewsAddress", maker.News);
    Addresses.Upgrade = web("UpgradeAddress", maker.Upgrade);
    Addresses.Support =
        MailAddressSetting("SupportAddress", ini.ReadString(s, "SupportAddress", maker.Support));
    Addresses.CompressionTool = web("CompressionToolAddress", maker.CompressionTool);
    TConfiguration::Load();
    SetChanged(false);
}

void TPlaydexConfig::Save() {
    TOpenIni open(*this);
    TIniFile& ini = Ini();
    const std::string& s = Section();
    ini.WriteString(s, "Vocabulary", Vocabulary);
    ini.WriteString(s, "BackupTimestamp", TimestampText(BackupTimestamp));
    ini.WriteBool(s, "Branch", Branch);
    ini.UpdateFile();
    TConfiguration::Save();
}

// ---- free functions ----

const std::vector<std::string>& PageFonts() {
    static const std::vector<std::string> fonts = {"Arial",
                                                   "Verdana",
                                                   "Tahoma",
                                                   "Trebuchet MS",
                                                   "Georgia",
                                                   "Times New Roman",
                                                   "Courier New",
                                                   "Lucida Sans Unicode",
                                                   "Palatino Linotype",
                                                   "Helvetica",
                                                   "Segoe UI",
                                                   "DejaVu Sans",
                                                   "Liberation Sans",
                                                   "sans-serif",
                                                   "serif"};
    return fonts;
}

std::string OfferedPageFont(const std::string& name) {
    const std::string trimmed = Trim(name);
    for (const std::string& offered : PageFonts())
        if (SameText(offered, trimmed)) return offered;
    return {};
}

std::string TimestampText(TDateTime value) {
    int year, month, day, hour, minute, second, msec;
    DecodeDate(value, year, month, day);
    DecodeTime(value, hour, minute, second, msec);
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", year, month, day, hour, minute,
                  second);
    return text;
}

TDateTime ParseTimestamp(std::string_view text) {
    const auto fail = [text]() -> TDateTime {
        throw EConvertError("Timestamp must be \"YYYYMMDDHHMMSS\" or \"YYYYMMDD\" and not \"" +
                            std::string(text) + "\"");
    };
    if (text.size() != 14 && text.size() != 8) return fail();
    for (char c : text)
        if (c < '0' || c > '9') return fail();
    const auto number = [text](std::size_t from, std::size_t count) {
        int value = 0;
        for (std::size_t i = from; i < from + count; ++i) value = value * 10 + (text[i] - '0');
        return value;
    };
    TDateTime date, time;
    if (!TryEncodeDate(number(0, 4), number(4, 2), number(6, 2), date)) return fail();
    if (text.size() == 8) return date;
    if (!TryEncodeTime(number(8, 2), number(10, 2), number(12, 2), 0, time)) return fail();
    return ComposeDateTime(date, time);
}

void CreateSettings() {
    Program().userConfig = std::make_unique<TUserConfig>();
    Program().systemConfig = std::make_unique<TPlaydexConfig>();
}

void ReleaseSettings() {
    Program().userConfig.reset();
    Program().systemConfig.reset();
}

void CheckFolder(const fs::path& folder) {
    try {
        Logger().debug("Checking folder: " + folder.string());
        if (FolderExists(folder)) return;
        try {
            MakePrivateFolder(folder);
            Logger().info("Created folder: " + folder.string());
        } catch (const std::exception& e) {
            Logger().error("Error when creating folder: " + folder.string());
            Logger().error(e);
        }
        if (!FolderExists(folder)) Logger().error("Cannot create folder " + folder.string());
    } catch (...) {
        // Start-up goes on whatever happens here.
    }
}

void CheckFolders() {
    const TFolders& folders = Program().folders;
    Logger().info("Using data folder: " + folders.data.string());
    CheckProgramFolder(folders.programImages);
    CheckProgramFolder(folders.userGuide);
    for (const fs::path* folder :
         {&folders.logs, &folders.dataFiles, &folders.backup, &folders.config,
          &folders.errorReports, &folders.dataImages, &folders.reports, &folders.letters})
        CheckFolder(*folder);
}

void ApplyDatabaseOverride(const std::string& folder) {
    TFolders& folders = Program().folders;
    const std::string trimmed = Trim(folder);
    if (trimmed.empty()) {
        Logger().debug("No override folder specified");
        return;
    }
    const std::string settingsFile =
        (Program().systemConfig ? Program().systemConfig->SettingsFilePath()
                                : folders.config / SettingsFileName)
            .string();
    if (!FolderExists(trimmed)) {
        Logger().warn("Database location folder missing but specified in configuration file " +
                      settingsFile);
        Logger().error("Cannot find folder : " + trimmed);
        Logger().error("Contact your IT department!");
        return;
    }
    Logger().info("Using override database folder! ");
    Logger().info("Set by IT department in configuration file " + settingsFile);
    Logger().info("Section [System] DatabasePath = " + trimmed);
    folders.dataFiles = fs::path(trimmed) / "data";
    folders.dataImages = fs::path(trimmed) / "images";
    CheckFolder(folders.dataFiles);
    CheckFolder(folders.dataImages);
}

}  // namespace playdex
