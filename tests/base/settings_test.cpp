// Settings in playdex.ini, protected catalogue passwords, the database override, the folder
// check and the remembered form values, all on a temporary data folder.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "base/program.h"
#include "base/secrets.h"
#include "base/settings.h"
#include "ui/test_host.h"

namespace playdex::testing {
namespace {

namespace fs = std::filesystem;

class SettingsTest : public ::testing::Test {
  protected:
    SettingsTest() : savedFolders(Program().folders), savedThreshold(Logger().threshold()) {
        std::string name = (fs::temp_directory_path() / "playdex-settings-XXXXXX").string();
        root = ::mkdtemp(name.data());
        Program().folders = TFolders::For(root / "program", root / "data");
        fs::create_directories(Program().folders.config);
        settingsFile = Program().folders.config / "playdex.ini";
        Logger().setThreshold(LevelDebug);
    }
    ~SettingsTest() override {
        ReleaseSettings();
        Program().folders = savedFolders;
        Logger().setThreshold(savedThreshold);
        fs::remove_all(root);
    }

    void PutSettings(const std::string& content) {
        std::ofstream(settingsFile, std::ios::binary) << content;
    }
    std::string GetSettings() const {
        std::ifstream in(settingsFile, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool SettingsHold(const std::string& part) const {
        return GetSettings().find(part) != std::string::npos;
    }

    TFolders savedFolders;
    int savedThreshold;
    fs::path root, settingsFile;
};

// ---- timestamps ----

TEST_F(SettingsTest, TimestampsAreWrittenWithoutSeparators) {
    EXPECT_EQ(TimestampText(ComposeDateTime(EncodeDate(2024, 3, 5), EncodeTime(14, 7, 9))),
              "20240305140709");
    EXPECT_EQ(TimestampText(EncodeDate(1, 1, 1)), "00010101000000");
    EXPECT_EQ(TimestampText(TDateTime()), "18991230000000");
}

TEST_F(SettingsTest, TimestampsOfFourteenOrEightDigitsAreRead) {
    EXPECT_EQ(ParseTimestamp("20240305140709"),
              ComposeDateTime(EncodeDate(2024, 3, 5), EncodeTime(14, 7, 9)));
    EXPECT_EQ(ParseTimestamp("20240305"), EncodeDate(2024, 3, 5));
    EXPECT_EQ(ParseTimestamp("18991230000000"), TDateTime());
    for (const char* text :
         {"20240230120000", "20240230", "2024030", "202403051407", "", "202403051407090",
          "2024030514070x", "20240305246000", "20241305", "-2024030"}) {
        try {
            ParseTimestamp(text);
            ADD_FAILURE() << text;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Text(), std::string("Timestamp must be \"YYYYMMDDHHMMSS\" or "
                                            "\"YYYYMMDD\" and not \"") +
                                    text + "\"");
        }
    }
}

// ---- user settings ----

TEST_F(SettingsTest, DefaultsBeforeLoadingAndForMissingKeysDiffer) {
    using Get = std::function<std::string(const TUserConfig&)>;
    const auto number = [](int TUserConfig::*member) {
        return Get([member](const TUserConfig& c) { return std::to_string(c.*member); });
    };
    const auto flag = [](bool TUserConfig::*member) {
        return Get([member](const TUserConfig& c) { return std::string(c.*member ? "1" : "0"); });
    };
    const auto text = [](std::string TUserConfig::*member) {
        return Get([member](const TUserConfig& c) { return c.*member; });
    };
    const std::tuple<const char*, Get, std::string, std::string> cases[] = {
        {"TitleBar", text(&TUserConfig::TitleBar), "Lendora", ""},
        {"DefaultScheme", text(&TUserConfig::DefaultScheme), "Default", ""},
        {"InitialList", text(&TUserConfig::InitialList), "List of toys due back today", ""},
        {"DaysOnLoan", number(&TUserConfig::DaysOnLoan), "14", "14"},
        {"DaysInBin", number(&TUserConfig::DaysInBin), "31", "50"},
        {"YearsInHistory", number(&TUserConfig::YearsInHistory), "5", "5"},
        {"Backgrounds", flag(&TUserConfig::Backgrounds), "1", "1"},
        {"ToyPictures", flag(&TUserConfig::ToyPictures), "1", "1"},
        {"UnderlineLinks", flag(&TUserConfig::UnderlineLinks), "1", "1"},
        {"ShowMenuIcons", flag(&TUserConfig::ShowMenuIcons), "1", "1"},
        {"FontName", text(&TUserConfig::FontName), "Tahoma", "Arial"},
        {"FontSizeScreen", number(&TUserConfig::FontSizeScreen), "10", "11"},
        {"FontSizePrinter", number(&TUserConfig::FontSizePrinter), "12", "12"},
        {"DefaultCurrency", text(&TUserConfig::DefaultCurrency), "GBP", "GBP"},
        {"UIMemory", flag(&TUserConfig::UIMemory), "1", "1"},
        {"SizeOfToyImagePercent", number(&TUserConfig::SizeOfToyImagePercent), "15", "15"},
        {"CatalogueAddress", text(&TUserConfig::CatalogueAddress), "", ""},
        {"ProxyServer", text(&TUserConfig::ProxyServer), "", ""},
        {"FineType", number(&TUserConfig::FineType), "0", "0"},
        {"VatRate", text(&TUserConfig::VatRate), "0.175", "0.175"},
    };
    PutSettings("[User]\nSomethingElse=1\n");
    TUserConfig config;
    for (const auto& [key, get, before, missing] : cases) EXPECT_EQ(get(config), before) << key;
    config.Load();
    for (const auto& [key, get, before, missing] : cases) EXPECT_EQ(get(config), missing) << key;
    EXPECT_EQ(config.FineAmount, 0);
}

TEST_F(SettingsTest, OutOfRangeValuesAreReplacedOnLoad) {
    struct Case {
        const char* key;
        const char* value;
        int TUserConfig::*member;
        int expected;
    };
    const Case numbers[] = {
        {"FontSizeScreen", "30", &TUserConfig::FontSizeScreen, 10},
        {"FontSizeScreen", "7", &TUserConfig::FontSizeScreen, 10},
        {"FontSizeScreen", "8", &TUserConfig::FontSizeScreen, 8},
        {"FontSizeScreen", "16", &TUserConfig::FontSizeScreen, 16},
        {"FontSizeScreen", "big", &TUserConfig::FontSizeScreen, 11},
        {"FontSizePrinter", "17", &TUserConfig::FontSizePrinter, 12},
        {"FontSizePrinter", "0", &TUserConfig::FontSizePrinter, 12},
        {"FontSizePrinter", "9", &TUserConfig::FontSizePrinter, 9},
        {"SizeOfToyImagePercent", "5", &TUserConfig::SizeOfToyImagePercent, 10},
        {"SizeOfToyImagePercent", "50", &TUserConfig::SizeOfToyImagePercent, 35},
        {"SizeOfToyImagePercent", "35", &TUserConfig::SizeOfToyImagePercent, 35},
        {"SizeOfToyImagePercent", "10", &TUserConfig::SizeOfToyImagePercent, 10},
        {"FineType", "6", &TUserConfig::FineType, 0},
        {"FineType", "9", &TUserConfig::FineType, 0},
        {"FineType", "-1", &TUserConfig::FineType, 0},
        {"FineType", "5", &TUserConfig::FineType, 5},
    };
    for (const auto& c : numbers) {
        PutSettings(std::string("[User]\n") + c.key + "=" + c.value + "\n");
        TUserConfig config;
        config.Load();
        EXPECT_EQ(config.*c.member, c.expected) << c.key << "=" << c.value;
    }
    const std::tuple<const char*, const char*, std::string TUserConfig::*, const char*> texts[] = {
        {"FontName", "verdana", &TUserConfig::FontName, "Verdana"},
        {"FontName", "TIMES NEW ROMAN", &TUserConfig::FontName, "Times New Roman"},
        {"FontName", "Comic Sans MS", &TUserConfig::FontName, "Arial"},
        {"FontName", "Verdanda", &TUserConfig::FontName, "Arial"},
        {"FontName", "", &TUserConfig::FontName, "Arial"},
        {"DefaultCurrency", "EURO", &TUserConfig::DefaultCurrency, "EUR"},
        {"DefaultCurrency", "€uro", &TUserConfig::DefaultCurrency, "€ur"},
        {"DefaultCurrency", "$", &TUserConfig::DefaultCurrency, "$"},
    };
    for (const auto& [key, value, member, expected] : texts) {
        PutSettings(std::string("[User]\n") + key + "=" + value + "\n");
        TUserConfig config;
        config.Load();
        EXPECT_EQ(config.*member, expected) << key << "=" << value;
    }
}

TEST_F(SettingsTest, AHandEditedFileLoadsClampedAndKeepsWhatItDoesNotKnow) {
    PutSettings(
        "; Set up by the county's IT team\n"
        "[User]\n"
        "TitleBar=  \"Springfield Toy Library\"  \n"
        "FontSizeScreen=30\n"
        "SizeOfToyImagePercent=50\n"
        "FavouriteColour=green\n"
        "fineamount=250\n"
        "\n"
        "[System]\n"
        "DatabasePath=   /srv/playdex   \n"
        "Vocabulary=  General Library  \n"
        "BackupTimestamp=20240230120000\n");
    TUserConfig user;
    TPlaydexConfig system;
    user.Load();
    system.Load();
    EXPECT_EQ(user.TitleBar, "Springfield Toy Library");
    EXPECT_EQ(user.FontSizeScreen, 10);
    EXPECT_EQ(user.SizeOfToyImagePercent, 35);
    EXPECT_EQ(user.FineAmount, 25000);
    EXPECT_EQ(system.DatabasePath, "/srv/playdex/");
    EXPECT_EQ(system.Vocabulary, "General Library");
    EXPECT_TRUE(system.BackupTimestamp.IsZero());
    EXPECT_TRUE(system.Branch);

    user.Save();
    system.Save();
    const std::string saved = GetSettings();
    EXPECT_EQ(saved.rfind("; Set up by the county's IT team\n[User]\n", 0), 0u) << saved;
    const std::size_t colour = saved.find("FavouriteColour=green\n");
    EXPECT_NE(colour, std::string::npos);
    EXPECT_LT(colour, saved.find("[System]"));
    EXPECT_NE(saved.find("FontSizeScreen=10\n"), std::string::npos);
    EXPECT_NE(saved.find("SizeOfToyImagePercent=35\n"), std::string::npos);
    EXPECT_NE(saved.find("fineamount=250\n"), std::string::npos);  // replaced in place
    EXPECT_EQ(saved.find("FineAmount"), std::string::npos);
    EXPECT_NE(saved.find("DatabasePath=   /srv/playdex   \n"), std::string::npos);
    EXPECT_NE(saved.find("BackupTimestamp=18991230000000\n"), std::string::npos);
    EXPECT_NE(saved.find("Branch=1\n"), std::string::npos);
}

TEST_F(SettingsTest, EverySettingSurvivesASaveAndALoad) {
    TUserConfig user;
    user.TitleBar = "Toy Box \"North\"";
    user.DefaultScheme = "Blue";
    user.InitialList = "Members";
    user.DaysOnLoan = 21;
    user.DaysInBin = 7;
    user.YearsInHistory = 2;
    user.Backgrounds = false;
    user.ToyPictures = false;
    user.UnderlineLinks = false;
    user.ShowMenuIcons = false;
    user.FontName = "Georgia";
    user.FontSizeScreen = 14;
    user.FontSizePrinter = 9;
    user.DefaultCurrency = "EUR";
    user.UIMemory = false;
    user.SizeOfToyImagePercent = 20;
    user.CatalogueAddress = "http://cat.example.org/town/";
    user.ProxyServer = "proxy.example.org:8080";
    user.FineType = 3;
    user.FineAmount = 12500;
    user.SetChanged();
    user.Save();
    EXPECT_FALSE(user.Changed());

    TUserConfig again;
    again.Load();
    EXPECT_EQ(again.TitleBar, user.TitleBar);
    EXPECT_EQ(again.DefaultScheme, "Blue");
    EXPECT_EQ(again.InitialList, "Members");
    EXPECT_EQ(again.DaysOnLoan, 21);
    EXPECT_EQ(again.DaysInBin, 7);
    EXPECT_EQ(again.YearsInHistory, 2);
    EXPECT_FALSE(again.Backgrounds || again.ToyPictures || again.UnderlineLinks ||
                 again.ShowMenuIcons || again.UIMemory);
    EXPECT_EQ(again.FontName, "Georgia");
    EXPECT_EQ(again.FontSizeScreen, 14);
    EXPECT_EQ(again.FontSizePrinter, 9);
    EXPECT_EQ(again.DefaultCurrency, "EUR");
    EXPECT_EQ(again.SizeOfToyImagePercent, 20);
    EXPECT_EQ(again.CatalogueAddress, user.CatalogueAddress);
    EXPECT_EQ(again.ProxyServer, user.ProxyServer);
    EXPECT_EQ(again.FineType, 3);
    EXPECT_EQ(again.FineAmount, 12500);
}

TEST_F(SettingsTest, TheFineIsStoredInHundredthsRoundedHalfAwayFromZero) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {12345, "123"}, {12350, "124"}, {-12350, "-124"}, {-12349, "-123"},
        {0, "0"},       {49, "0"},      {50, "1"},        {999999, "10000"},
    };
    for (const auto& [amount, stored] : cases) {
        TUserConfig config;
        config.FineAmount = amount;
        config.Save();
        EXPECT_TRUE(SettingsHold(std::string("FineAmount=") + stored + "\n")) << amount;
    }
}

// ---- system settings ----

TEST_F(SettingsTest, SystemSettingsLoadAndSaveTheirOwnKeys) {
    TPlaydexConfig before;
    EXPECT_FALSE(before.Branch);
    EXPECT_EQ(before.Vocabulary, "Toy Library");
    EXPECT_TRUE(before.DatabasePath.empty());
    EXPECT_NEAR(before.BackupTimestamp.value, Now().value - 1, 1.0 / 1440);
    EXPECT_EQ(before.SettingsFilePath(), settingsFile);

    TPlaydexConfig missing;
    missing.Load();  // no file at all
    EXPECT_TRUE(missing.Branch);
    EXPECT_EQ(missing.Vocabulary, "Toy Library");
    EXPECT_TRUE(missing.BackupTimestamp.IsZero());

    PutSettings("[System]\nBranch=0\nBackupTimestamp=20240305\nDatabasePath=/already/\n");
    TPlaydexConfig config;
    config.Load();
    EXPECT_FALSE(config.Branch);
    EXPECT_EQ(config.BackupTimestamp, EncodeDate(2024, 3, 5));
    EXPECT_EQ(config.DatabasePath, "/already/");

    PutSettings("");
    config.DatabasePath = "/never/written/";
    config.Save();
    EXPECT_EQ(GetSettings(),
              "[System]\nVocabulary=Toy Library\nBackupTimestamp=20240305000000\nBranch=0\n");
}

// Each address of the world outside comes from the system settings, the maker's own by default;
// an empty one, or one that is not what it should be, is not used.
TEST_F(SettingsTest, OutsideAddressesComeFromTheSystemSettings) {
    const TOutsideAddresses maker = MakersAddresses();
    EXPECT_EQ(maker.News, "http://www.lendora.example/playdex/news.html");
    EXPECT_EQ(maker.Support, "support@lendora.example");
    EXPECT_EQ(maker.CompressionTool, "https://www.winzip.com/");
    EXPECT_EQ(TPlaydexConfig().Addresses.Upgrade, maker.Upgrade);  // before loading

    struct Case {
        const char* lines;
        std::string TOutsideAddresses::*address;
        std::string expected;
        bool warned;
    };
    using A = TOutsideAddresses;
    const Case cases[] = {
        {"", &A::News, maker.News, false},
        {"NewsAddress=https://news.example.org/toys?from=playdex\n", &A::News,
         "https://news.example.org/toys?from=playdex", false},
        {"NewsAddress=\n", &A::News, "", false},
        {"NewsAddress=   \n", &A::News, "", false},
        {"UpgradeAddress=javascript:alert(1)\n", &A::Upgrade, "", true},
        {"UpgradeAddress=ftp://files.example.org/\n", &A::Upgrade, "", true},
        {"WebAddress=http://example.org/a\"onclick=\"x\n", &A::Web, "", true},
        {"WebAddress=http://example.org/with blank\n", &A::Web, "", true},
        {"WebAddress=HTTP://EXAMPLE.ORG/\n", &A::Web, "HTTP://EXAMPLE.ORG/", false},
        {"SupportAddress=help@toys.example.org\n", &A::Support, "help@toys.example.org", false},
        {"SupportAddress=\n", &A::Support, "", false},
        {"SupportAddress=help@toys.example.org?cc=x@y\n", &A::Support, "", true},
        {"SupportAddress=nobody\n", &A::Support, "", true},
        {"SupportAddress=<b>@x\n", &A::Support, "", true},
        {"CompressionToolAddress=\n", &A::CompressionTool, "", false},
    };
    for (const Case& c : cases) {
        PutSettings(std::string("[System]\n") + c.lines);
        TLogCapture log;
        TPlaydexConfig config;
        config.Load();
        EXPECT_EQ(config.Addresses.*c.address, c.expected) << c.lines;
        EXPECT_EQ(log.Contains("is not a"), c.warned) << c.lines;
    }
    // The program never writes them: the file keeps what was there and gains none.
    PutSettings("[System]\nNewsAddress=\n");
    TPlaydexConfig config;
    config.Load();
    config.Save();
    const std::string saved = GetSettings();
    EXPECT_TRUE(SettingsHold("[System]\nNewsAddress=\n")) << saved;
    for (const char* key : {"WebAddress", "UpgradeAddress", "SupportAddress", "CompressionTool"})
        EXPECT_FALSE(SettingsHold(key)) << key << "\n" << saved;

    // Without settings the maker's own are used.
    ReleaseSettings();
    EXPECT_EQ(OutsideAddresses().Support, maker.Support);
    CreateSettings();
    Program().systemConfig->Addresses.Support = "";
    EXPECT_EQ(OutsideAddresses().Support, "");
}

TEST_F(SettingsTest, AQueryIsAddedAfterTheAddressesOwn) {
    EXPECT_EQ(WithQuery("http://x.example/up.html", "v=7.0.97"),
              "http://x.example/up.html?v=7.0.97");
    EXPECT_EQ(WithQuery("http://x.example/up?lang=en", "v=7.0.97"),
              "http://x.example/up?lang=en&v=7.0.97");
    EXPECT_EQ(WithQuery("", "v=7.0.97"), "");
}

// ---- catalogues and secrets ----

TEST_F(SettingsTest, CataloguePasswordsNeverReachTheFileInTheClear) {
    const TNameValueList catalogues = {
        {"ALL*", "http://library:s3cret-Pa55@catalogue.example.org/upload"},
        {"North", "http://north.example.org/"},
        {"South", ""},
    };
    PutSettings("[User]\nTitleBar=Kept\n");
    TUserConfig config;
    config.SetChanged();
    config.SetCatalogues(catalogues);
    EXPECT_FALSE(config.Changed());
    const std::string saved = GetSettings();
    EXPECT_EQ(saved.find("s3cret-Pa55"), std::string::npos) << saved;
    EXPECT_NE(saved.find("ALL*=http://library:enc:"), std::string::npos) << saved;
    EXPECT_NE(saved.find("@catalogue.example.org/upload\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("TitleBar=Kept\n"), std::string::npos);
    EXPECT_EQ(TUserConfig().GetCatalogues(), catalogues);

    struct stat info {};
    ASSERT_EQ(::stat(SecretKeyFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_size, 32);
}

TEST_F(SettingsTest, AnOlderPlainAddressIsReadAndProtectedOnTheNextSave) {
    PutSettings("[Catalogues]\nALL*=http://library:oldpass@catalogue.example.org/\n");
    TUserConfig config;
    const TNameValueList read = config.GetCatalogues();
    EXPECT_EQ(read, (TNameValueList{{"ALL*", "http://library:oldpass@catalogue.example.org/"}}));
    config.SetCatalogues(read);
    EXPECT_FALSE(SettingsHold("oldpass"));
    EXPECT_EQ(config.GetCatalogues(), read);
}

TEST_F(SettingsTest, ProtectedSecretsOpenOnlyWithTheirKeyAndUnchanged) {
    for (const std::string& plain :
         std::vector<std::string>{"", "a", "pässwörd", std::string(1000, 'x')}) {
        const std::string stored = ProtectSecret(plain);
        EXPECT_TRUE(IsProtectedSecret(stored));
        EXPECT_EQ(stored.find_first_not_of(
                      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_", 4),
                  std::string::npos);
        EXPECT_NE(stored, ProtectSecret(plain));  // a new nonce every time
        EXPECT_EQ(UnprotectSecret(stored), plain);
    }
    EXPECT_EQ(UnprotectSecret("written by an older version"), "written by an older version");

    std::string stored = ProtectSecret("secret");
    std::string changed = stored;
    changed[10] = changed[10] == 'A' ? 'B' : 'A';
    for (const std::string& bad : {changed, stored.substr(0, stored.size() - 2),
                                   std::string("enc:"), std::string("enc:not base64!")})
        EXPECT_THROW(UnprotectSecret(bad), ESecretError) << bad;

    // Another key cannot open it, and a key file that is a link is not followed.
    fs::remove(SecretKeyFile());
    EXPECT_THROW(UnprotectSecret(stored), ESecretError);
    fs::remove(SecretKeyFile());
    std::ofstream(root / "elsewhere.key") << std::string(32, 'k');
    fs::create_symlink(root / "elsewhere.key", SecretKeyFile());
    EXPECT_THROW(ProtectSecret("secret"), ESecretError);
}

TEST_F(SettingsTest, OnlyThePasswordOfAnAddressIsProtectedOrMasked) {
    const std::string address = "https://library:pässwd@catalogue.example.org:8080/up?x=1";
    const std::string stored = ProtectAddressPassword(address);
    EXPECT_EQ(stored.rfind("https://library:enc:", 0), 0u);
    EXPECT_NE(stored.find("@catalogue.example.org:8080/up?x=1"), std::string::npos);
    EXPECT_EQ(ProtectAddressPassword(stored), stored);  // never twice
    EXPECT_EQ(UnprotectAddressPassword(stored), address);
    EXPECT_EQ(MaskAddressPassword(address),
              "https://library:******@catalogue.example.org:8080/up?x=1");
    for (const char* unchanged :
         {"http://catalogue.example.org/", "http://user@host/", "http://user:@host/",
          "http://host/p@th:x", "not an address", ""}) {
        EXPECT_EQ(ProtectAddressPassword(unchanged), unchanged);
        EXPECT_EQ(MaskAddressPassword(unchanged), unchanged);
    }
}

// ---- folders ----

TEST_F(SettingsTest, AnExistingOverrideFolderTakesOnlyTheDataFilesAndImages) {
    const TFolders before = Program().folders;
    const fs::path shared = root / "shared drive";
    fs::create_directory(shared);
    TLogCapture log;
    ApplyDatabaseOverride("  " + shared.string() + "/  ");
    const TFolders& after = Program().folders;
    EXPECT_EQ(after.dataFiles, shared / "data");
    EXPECT_EQ(after.dataImages, shared / "images");
    EXPECT_TRUE(fs::is_directory(shared / "data"));
    EXPECT_TRUE(fs::is_directory(shared / "images"));
    for (const auto member :
         {&TFolders::home, &TFolders::backup, &TFolders::errorReports, &TFolders::config,
          &TFolders::logs, &TFolders::reports, &TFolders::letters, &TFolders::data})
        EXPECT_EQ(after.*member, before.*member);
    const std::vector<std::string> expected = {
        "Using override database folder! ",
        "Set by IT department in configuration file " + settingsFile.string(),
        "Section [System] DatabasePath = " + shared.string() + "/",
    };
    EXPECT_TRUE(std::search(log.Texts().begin(), log.Texts().end(), expected.begin(),
                            expected.end()) != log.Texts().end());
}

TEST_F(SettingsTest, AMissingOverrideFolderChangesNothingAndSaysSo) {
    const TFolders before = Program().folders;
    const std::string missing = (root / "not there").string() + "/";
    TLogCapture log;
    ApplyDatabaseOverride(missing);
    EXPECT_EQ(Program().folders.dataFiles, before.dataFiles);
    EXPECT_EQ(Program().folders.dataImages, before.dataImages);
    EXPECT_FALSE(fs::exists(root / "not there"));
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{
                  "Database location folder missing but specified in configuration file " +
                      settingsFile.string(),
                  "Cannot find folder : " + missing, "Contact your IT department!"}));

    TLogCapture quiet;
    ApplyDatabaseOverride("   ");
    EXPECT_EQ(quiet.Texts(), (std::vector<std::string>{"No override folder specified"}));
}

TEST_F(SettingsTest, CheckFoldersMakesTheDataFoldersPrivately) {
    fs::remove_all(root / "data");
    {
        TLogCapture log;
        CheckFolders();
        const TFolders& f = Program().folders;
        EXPECT_EQ(log.Texts().front(), "Using data folder: " + f.data.string());
        for (const fs::path* folder : {&f.logs, &f.dataFiles, &f.backup, &f.config, &f.errorReports,
                                       &f.dataImages, &f.reports, &f.letters}) {
            struct stat info {};
            ASSERT_EQ(::stat(folder->c_str(), &info), 0) << *folder;
            EXPECT_EQ(info.st_mode & 0777, 0700u) << *folder;
            EXPECT_TRUE(log.Contains("Created folder: " + folder->string())) << *folder;
            EXPECT_TRUE(log.Contains("Checking folder: " + folder->string())) << *folder;
        }
        // The program's own folders are read-only: reported, never made.
        EXPECT_FALSE(fs::exists(f.programImages));
        EXPECT_TRUE(log.Contains("Program folder missing: " + f.programImages.string()));
        EXPECT_TRUE(log.Contains("Program folder missing: " + f.userGuide.string()));
    }
    TLogCapture again;
    CheckFolders();
    EXPECT_FALSE(again.Contains("Created folder: "));

    // A folder that cannot be made is logged and the check goes on.
    fs::remove_all(Program().folders.letters);
    std::ofstream(Program().folders.letters) << "a file in the way";
    TLogCapture blocked;
    Program().folders.letters /= "inner";
    CheckFolders();
    EXPECT_TRUE(
        blocked.Contains("Error when creating folder: " + Program().folders.letters.string()));
    EXPECT_TRUE(blocked.Contains("Cannot create folder " + Program().folders.letters.string()));
}

TEST_F(SettingsTest, SettingsAreMadeAndReleasedOnTheProgram) {
    CreateSettings();
    ASSERT_TRUE(Program().userConfig && Program().systemConfig);
    EXPECT_EQ(Program().userConfig->Section(), "User");
    EXPECT_EQ(Program().systemConfig->Section(), "System");
    EXPECT_EQ(Program().userConfig->FontName, "Tahoma");
    ReleaseSettings();
    EXPECT_FALSE(Program().userConfig || Program().systemConfig);
}

// ---- remembered form values ----

TEST_F(SettingsTest, ScreenSectionsAreNamedAfterTheClass) {
    const std::pair<const char*, const char*> cases[] = {
        {"TUIToyInvoice", "ToyInvoice"},
        {"TOptionsUI", "Options"},
        {"TUIWelcome", "Welcome"},
        {"TMemberUI", "Member"},
        {"TSearch", "Search"},
        {"Tools", "ools"},
        {"UIThing", "Thing"},
        {"TUI", ""},
        {"TUIBuildUI", "Build"},
    };
    for (const auto& [className, section] : cases)
        EXPECT_EQ(TScreenMemory::SectionForClass(className), section) << className;
}

TEST_F(SettingsTest, ScreenMemoryIsWrittenOnlyWhenSaved) {
    const fs::path file = TScreenMemory::DefaultFile();
    EXPECT_EQ(file, Program().folders.config / "user.ini");
    {
        TScreenMemory memory(file);
        EXPECT_EQ(memory.ReadString("App", "CleanExit", "Y"), "Y");
        memory.WriteString("App", "CleanExit", "N");
        memory.WriteString("ToyInvoice", "edtCode", "AB12");
        EXPECT_EQ(memory.ReadString("app", "cleanexit", ""), "N");
        EXPECT_FALSE(fs::exists(file));
        memory.Save();
    }
    TScreenMemory reread(file);
    EXPECT_EQ(reread.ReadString("App", "CleanExit", ""), "N");
    EXPECT_EQ(reread.ReadString("ToyInvoice", "edtCode", ""), "AB12");
}

}  // namespace
}  // namespace playdex::testing
