// Folders and settings as a toy library's volunteer meets them: the options page, a hand-edited
// settings file, an IT department's database folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "flows/running_playdex.h"

namespace playdex::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Checks the settings from both sides: tests fill in the options page or write the settings file
// by hand, then compare the page, the saved file, the debug log and the folders on disk. The
// fixture is made anew for each test, so a test begins with an empty data folder, and a second
// program in the same test finds what the first one left. Hand-written settings go in before the
// program is constructed, because it reads them as it starts. A file that cannot be opened reads
// as empty text here.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A data folder of our own, kept across restarts of the program.
class SettingsFlow : public ::testing::Test {
  protected:
    fs::path Ini() const { return data / "home" / "config" / "playdex.ini"; }
    void WriteIni(const std::string& text) {
        // The program has not run yet when a test writes its settings, so the folders may not
        // exist.
        fs::create_directories(Ini().parent_path());
        std::ofstream(Ini()) << text;
    }
    // Posts a complete, valid options form with some values replaced, so a test names only what it
    // is about. The program must be attached first, because the event and the form belong to its
    // tab.
    static json SaveOptions(TRunningPlaydex& program, const TFormPairs& changes) {
        TFormPairs fields = {
            {"OrgName", "Toy Town"},  {"Branches", "on"},        {"Currency", "GBP"},
            {"VOCAB", "Toy Library"}, {"DaysOnLoan", "14"},      {"FineType", "There are no fines"},
            {"FineAmount", "0.00"},   {"FontSizePrinter", "12"}, {"Underline", "on"},
            {"ToyPic", "on"},         {"Picture size", "15%"},   {"MenuBar", "on"},
            {"button", "Save"}};
        // Replaces values by field name: DaysOnLoan with 21 turns the 14 above into 21. A name
        // that is not in the list above is passed over without an error.
        for (const auto& [name, value] : changes)
            for (auto& field : fields)
                if (field.first == name) field.second = value;
        // The form is submitted from the page shown, so the options page has to be opened first.
        program.Event({{"type", "menu"}, {"item", "mnuOptions"}});
        return program.Form(fields).Json();
    }
    TDataFolder dataFolder;
    // Refers to the path inside dataFolder, which must therefore stay declared before it.
    const fs::path& data = dataFolder.Path();
};

TEST_F(SettingsFlow, AFreshDataFolderGetsEveryFolderForItsUserAlone) {
    // With "-debug" the logs folder is made first, before the others: the same rule holds.
    fs::path fresh = data / "fresh";
    // The folder does not exist yet, so the program makes it as well as those inside it.
    TRunningPlaydex program({"-debug"}, fresh);
    // The empty name stands for the data folder itself, which is held to the same rule.
    for (const char* folder :
         {"", "home", "home/data", "home/images", "home/backup", "home/error reports",
          "home/config", "home/logs", "home/reports", "home/letters"}) {
        struct stat info {};
        // Stops the test on failure, since the mode checked next would mean nothing.
        ASSERT_EQ(stat((fresh / folder).c_str(), &info), 0) << folder;
        // The mask drops the file type bits. What remains must be 0700: read, write and enter for
        // the owner and nothing for anyone else.
        EXPECT_EQ(info.st_mode & 0777, 0700u) << folder;
    }
}

TEST_F(SettingsFlow, SavingTheOptionsWritesTheSettingsFile) {
    TRunningPlaydex program({}, data);
    program.Attach();
    program.Event({{"type", "menu"}, {"item", "mnuOptions"}});
    std::string page = program.Viewer();
    EXPECT_TRUE(Has(page, "<title>Playdex Configuration</title>"));
    EXPECT_TRUE(Has(page, "<BIG><B><FONT COLOR=\"#003366\">Customise</FONT></B></BIG><hr>"));
    SaveOptions(program, {{"DaysOnLoan", "21"},
                          {"FineType", "Fixed amount per day overdue"},
                          {"FineAmount", "0.25"}});
    EXPECT_TRUE(Has(program.Viewer(), "Welcome to Playdex"));
    std::string ini = ReadFile(Ini());
    // The file holds other forms than the page: the amount 0.25 is stored in hundredths as 25, the
    // type of fine as the number 2 and the ticked Branches box as 1.
    for (const char* line :
         {"[User]", "TitleBar=Toy Town", "DaysOnLoan=21", "FineType=2", "FineAmount=25",
          "Backgrounds=0", "[System]", "Branch=1", "Vocabulary=Toy Library"})
        EXPECT_TRUE(Has(ini, line)) << line << "\n" << ini;
    // The new title comes over the push channel, apart from the form's answer, so it has to be
    // waited for.
    program.WaitForPush(
        [](const json& m) { return m["type"] == "title" && m["text"] == "Playdex - Toy Town"; });
}

TEST_F(SettingsFlow, ALineBreakInTheNameCannotAddASectionOrKey) {
    TRunningPlaydex program({}, data);
    program.Attach();
    // Written as typed, this name would end its line early and add a second [System] section with
    // its own DatabasePath and Vocabulary. Both kinds of line break are tried, CR LF and LF alone.
    SaveOptions(program,
                {{"OrgName", "Toys\r\n[System]\r\nDatabasePath=/tmp\nVocabulary=Leisure Library"}});
    std::string ini = ReadFile(Ini());
    int systemSections = 0;
    std::istringstream lines(ini);
    for (std::string line; std::getline(lines, line);) {
        // Adds one for each line that begins with the section's name. The name's own line also
        // contains [System], but further along, so it is not counted.
        systemSections += line.rfind("[System]", 0) == 0;
        EXPECT_NE(line.rfind("DatabasePath=", 0), 0u) << ini;
        // Compares the whole line, because the file may rightly have a Vocabulary line with the
        // value chosen on the page.
        EXPECT_NE(line, "Vocabulary=Leisure Library") << ini;
    }
    EXPECT_EQ(systemSections, 1) << ini;
    // The line breaks are taken out and the pieces joined, so all the typed text stays in the one
    // value.
    EXPECT_TRUE(Has(ini, "TitleBar=Toys[System]DatabasePath=/tmpVocabulary=Leisure Library"))
        << ini;
}

TEST_F(SettingsFlow, WrongValuesComeBackWithAMessageAndChangeNothing) {
    TRunningPlaydex program({}, data);
    program.Attach();
    // Three fields are wrong at once, and each must get its own message on the same page.
    SaveOptions(
        program,
        {{"DaysOnLoan", "fourteen"}, {"FineType", "Fine of 1000 pounds"}, {"Picture size", "big"}});
    std::string page = program.Viewer();
    EXPECT_TRUE(Has(page, "Please type a whole number of days from 0 to 998"));
    EXPECT_TRUE(Has(page, "Please choose one of the types of fine"));
    EXPECT_TRUE(Has(page, "Please choose a picture size"));
    EXPECT_TRUE(Has(page, "value=\"fourteen\""));  // the typed value stays on the page
    // The name itself was valid, so finding it in the file would mean that part of the form had
    // been saved. No file at all is fine too.
    EXPECT_FALSE(fs::exists(Ini()) && Has(ReadFile(Ini()), "TitleBar=Toy Town"));
}

TEST_F(SettingsFlow, AFailedSaveShowsWhyInsteadOfTheWelcomePage) {
    // Unlike a file without write permission, a folder in this place stops even a root user from
    // writing.
    fs::create_directories(
        Ini());  // a folder where the settings file should be: it cannot be written
    TRunningPlaydex program({}, data);
    program.Attach();
    SaveOptions(program, {});
    std::string page = program.Viewer();
    EXPECT_TRUE(Has(page, "<h2>Serious Error</h2>")) << page;
    EXPECT_TRUE(Has(page, "Trying to save your user settings."));
    EXPECT_FALSE(Has(page, "Welcome to Playdex"));
}

TEST_F(SettingsFlow, AHandEditedFileLoadsClampedAndKeepsWhatItDoesNotKnow) {
    // Three values are out of range, and the comment line and FavouriteColour are things the
    // program does not know.
    WriteIni(
        "; kept by the IT department\n[User]\nTitleBar=Toy Town\nFontSizeScreen=30\n"
        "SizeOfToyImagePercent=5\nFineType=9\nFavouriteColour=blue\n");
    TRunningPlaydex program({}, data);
    program.Attach();
    program.Event({{"type", "menu"}, {"item", "mnuOptions"}});
    std::string page = program.Viewer();
    EXPECT_TRUE(Has(page, "value=\"Toy Town\""));
    // The 5 from the file has become 10. This is looked at before saving, because the form sent
    // below sets 15%.
    EXPECT_TRUE(Has(page, "<option selected>10%</option>"));
    EXPECT_TRUE(Has(page, "<option selected>There are no fines</option>"));
    SaveOptions(program, {{"OrgName", "Toy Town"}});
    std::string ini = ReadFile(Ini());
    EXPECT_TRUE(Has(ini, "; kept by the IT department")) << ini;
    EXPECT_TRUE(Has(ini, "FavouriteColour=blue")) << ini;
    // The form sends no FontSizeScreen, so the 10 comes from correcting the file's 30.
    EXPECT_TRUE(Has(ini, "FontSizeScreen=10")) << ini;
}

// Gives the captions of one toolbar menu in the order shown, or an empty list when no button has
// that id.
std::vector<std::string> Captions(const json& state, const std::string& menu) {
    std::vector<std::string> captions;
    for (const auto& button : state["toolbar"])
        if (button["id"] == menu)
            for (const auto& item : button["items"]) captions.push_back(item["caption"]);
    return captions;
}

TEST_F(SettingsFlow, TheLeisureVocabularyRenamesTheMenusAfterARestart) {
    {
        // The inner block ends this program before the next one starts on the same folder.
        TRunningPlaydex program({}, data);
        json state = program.Attach();
        EXPECT_EQ(Captions(state, "butToyLoan")[0], "List toys due back this week");
        SaveOptions(program, {{"VOCAB", "Leisure Library"}});
        // Only a restart changes the words.
        EXPECT_EQ(Captions(program.Attach(), "butToyLoan")[0], "List toys due back this week");
    }
    TRunningPlaydex program({}, data);
    json state = program.Attach();
    EXPECT_EQ(Captions(state, "butToyLoan")[0], "List Items due back this week");
    EXPECT_EQ(Captions(state, "cmdStats")[2], "Most popular Items");
    // The button that opens the menu is renamed too, not only the items within it.
    for (const auto& button : state["toolbar"]) {
        if (button["id"] == "butToys") {
            EXPECT_EQ(button["caption"], "Items");
        }
    }
}

TEST_F(SettingsFlow, AnExistingDatabaseFolderTakesOnlyTheDataFilesAndImages) {
    fs::path override = data / "shared";
    // The folder must exist before the start; the next test shows what happens when it does not.
    fs::create_directories(override);
    WriteIni("[System]\nDatabasePath=" + override.string() + "\n");
    TRunningPlaydex program({"-debug"}, data);
    EXPECT_TRUE(fs::is_directory(override / "data"));
    EXPECT_TRUE(fs::is_directory(override / "images"));
    // Only data and images go to the shared folder. The logs stay under the test's own data
    // folder, where the log is read next.
    EXPECT_FALSE(fs::exists(override / "logs"));
    std::string log = ReadFile(data / "home" / "logs" / "playdex-debug.log");
    EXPECT_TRUE(Has(log, "Using override database folder! ")) << log;
    EXPECT_TRUE(Has(log, "Section [System] DatabasePath = " + override.string()));
}

TEST_F(SettingsFlow, AMissingDatabaseFolderIsReportedAndNothingMoves) {
    WriteIni("[System]\nDatabasePath=/nowhere/at/all\n");
    TRunningPlaydex program({"-debug"}, data);
    // The program is still running here, so its messages must reach the file as they are logged,
    // not only when it ends.
    std::string log = ReadFile(data / "home" / "logs" / "playdex-debug.log");
    EXPECT_TRUE(Has(log, "Database location folder missing but specified in configuration file "));
    EXPECT_TRUE(Has(log, "Cannot find folder : /nowhere/at/all"));
    EXPECT_TRUE(Has(log, "Contact your IT department!"));
    // With the named folder missing, the data files stay in their usual place.
    EXPECT_TRUE(fs::is_directory(data / "home" / "data"));
}

TEST_F(SettingsFlow, TheDebugLogIsWrittenInTheLogsFolder) {
    TRunningPlaydex program({"-debug"}, data);
    std::string log = ReadFile(data / "home" / "logs" / "playdex-debug.log");
    EXPECT_TRUE(
        Has(log, "Runtime parameter -debug specifed so creating log file playdex-debug.log"));
    EXPECT_TRUE(Has(log, "Checking folders..."));
    // A relative path, so this looks in the folder the test was started from.
    EXPECT_FALSE(fs::exists("playdex-debug.log"));
}

TEST_F(SettingsFlow, ACleanExitIsRecordedInTheScreenMemory) {
    { TRunningPlaydex program({}, data); }
    // Read after the block has stopped the program, since the record is about its exit. The
    // destructor stops it with SIGTERM, which therefore has to count as a clean exit.
    std::string memory = ReadFile(data / "home" / "config" / "user.ini");
    EXPECT_TRUE(Has(memory, "[App]")) << memory;
    EXPECT_TRUE(Has(memory, "CleanExit=Y")) << memory;
}

}  // namespace
}  // namespace playdex::testing
