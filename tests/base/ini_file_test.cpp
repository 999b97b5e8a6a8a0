// The ini file reader and writer, on real files in a temporary folder.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/ini_file.h"

namespace playdex::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Each test gets an empty folder of its own. The ini file is only named here, not created, so a
// test that does not call Put starts with a missing file.
class IniFileTest : public ::testing::Test {
  protected:
    IniFileTest() {
        std::string name = (fs::temp_directory_path() / "playdex-ini-XXXXXX").string();
        folder = ::mkdtemp(name.data());
        file = folder / "test.ini";
    }
    ~IniFileTest() override { fs::remove_all(folder); }

    void Put(const std::string& content) { std::ofstream(file, std::ios::binary) << content; }
    std::string Get() const {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path folder, file;
};

TEST_F(IniFileTest, ValuesAreReadAsAProfileFileReadsThem) {
    // The content opens with a UTF-8 byte order mark, which must not become part of the first
    // line. It also holds a key before any section, a repeated key, a repeated section in other
    // case, a section name with spaces inside its brackets, and quotes that do and do not pair up.
    Put("\xEF\xBB\xBF; a comment=not a key\r\n"
        "top=before any section\r\n"
        "[Main]\r\n"
        "  Name  =  Toy Library  \r\n"
        "Quoted=\"  spaced  \"\r\n"
        "Single='it''s'\r\n"
        "Half=\"open\r\n"
        "Equals=a=b\r\n"
        "#hidden=1\r\n"
        "Name=second copy\r\n"
        "Empty=\r\n"
        "[main]\r\n"
        "Later=ignored, the first copy of a section wins\r\n"
        "[ Other ]\r\n"
        "Name=other\r\n");
    const TIniFile ini(file);
    // The text "default" marks a key that was not found, so Empty has to give "" instead: it is
    // present with no value. One matching pair of outer quotes is removed and nothing inside is
    // unescaped, hence it''s keeps both quotes, and the line is split at its first equals sign.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"Main", "Name", "Toy Library"},
        {"MAIN", "name", "Toy Library"},
        {"Main", "Quoted", "  spaced  "},
        {"Main", "Single", "it''s"},
        {"Main", "Half", "\"open"},
        {"Main", "Equals", "a=b"},
        {"Main", "#hidden", "default"},
        {"Main", "; a comment", "default"},
        {"Main", "Empty", ""},
        {"Main", "Later", "default"},
        {"Main", "top", "default"},
        {"other", "NAME", "other"},
        {"Missing", "Name", "default"},
    };
    for (const auto& [section, key, expected] : cases)
        EXPECT_EQ(ini.ReadString(section, key, "default"), expected) << section << "/" << key;
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Main", "Other"}));
    // Name is listed once although the section holds it twice, and the commented #hidden is left
    // out.
    EXPECT_EQ(ini.ReadSection("main"),
              (std::vector<std::string>{"Name", "Quoted", "Single", "Half", "Equals", "Empty"}));
    EXPECT_TRUE(ini.ValueExists("MAIN", "EMPTY"));
    EXPECT_FALSE(ini.ValueExists("Main", "Later"));
}

TEST_F(IniFileTest, NumbersAndBooleansFallBackToTheDefault) {
    Put("[N]\nplain=12\nsigned= -3 \nplus=+5\nquoted=\"7\"\ntext=12abc\nempty=\n"
        "huge=99999999999\nzero=0\ntwo=2\nminus=-1\nyes=yes\n");
    const TIniFile ini(file);
    // The fallback of -99 occurs nowhere in the file, so it can only mean that the value was
    // refused. The whole value must be a number that fits an int: 12abc and 99999999999 both fall
    // back, while a plus sign, outer spaces and quotes are accepted.
    const std::pair<const char*, int> integers[] = {
        {"plain", 12},  {"signed", -3}, {"plus", 5}, {"quoted", 7},    {"text", -99},
        {"empty", -99}, {"huge", -99},  {"zero", 0}, {"missing", -99},
    };
    for (const auto& [key, expected] : integers)
        EXPECT_EQ(ini.ReadInteger("N", key, -99), expected) << key;
    // Where a number decides, the fallback is the opposite of the expected result, so returning it
    // by mistake would show. Any number but zero is true, even the one too large for ReadInteger;
    // "yes" is no number and gives back whichever fallback was passed.
    const std::tuple<const char*, bool, bool> booleans[] = {
        {"zero", true, false},  {"plain", false, true}, {"two", false, true},
        {"minus", false, true}, {"huge", false, true},  {"yes", false, false},
        {"yes", true, true},    {"empty", true, true},  {"missing", false, false},
    };
    for (const auto& [key, fallback, expected] : booleans)
        EXPECT_EQ(ini.ReadBool("N", key, fallback), expected) << key;
}

TEST_F(IniFileTest, WritingKeepsEverythingElseInPlace) {
    Put("; settings by hand\n"
        "\n"
        "[User]\n"
        "TitleBar=Old name\n"
        "; explains the next key\n"
        "Custom=kept\n"
        "\n"
        "[Unknown]\n"
        "Whatever=1\n");
    TIniFile ini(file);
    // Found without regard to case, and only the value changes: the line keeps its own spelling,
    // TitleBar.
    ini.WriteString("user", "titlebar", "New name");
    // A new key goes straight after the last key of its section, before the blank line that
    // separates it from [Unknown].
    ini.WriteString("User", "Added", "yes");
    // A section that does not exist yet is added at the end of the file, after a blank line.
    ini.WriteInteger("Fresh", "Count", 3);
    ini.WriteBool("Fresh", "On", true);
    ini.WriteBool("Unknown", "Off", false);
    EXPECT_EQ(Get().substr(0, 18), "; settings by hand");  // nothing written before UpdateFile
    EXPECT_TRUE(ini.Modified());
    ini.UpdateFile();
    EXPECT_FALSE(ini.Modified());
    EXPECT_EQ(Get(),
              "; settings by hand\n"
              "\n"
              "[User]\n"
              "TitleBar=New name\n"
              "; explains the next key\n"
              "Custom=kept\n"
              "Added=yes\n"
              "\n"
              "[Unknown]\n"
              "Whatever=1\n"
              "Off=0\n"
              "\n"
              "[Fresh]\n"
              "Count=3\n"
              "On=1\n");
}

TEST_F(IniFileTest, WindowsLineEndsStayWindowsLineEnds) {
    Put("[A]\r\nx=1\r\n");
    TIniFile ini(file);
    // The added line takes the \r\n already used in the file; a bare \n would leave it with mixed
    // line ends.
    ini.WriteString("A", "y", "2");
    ini.UpdateFile();
    EXPECT_EQ(Get(), "[A]\r\nx=1\r\ny=2\r\n");
}

TEST_F(IniFileTest, NoValueOrKeyCanMakeASectionOrKeyOfItsOwn) {
    TIniFile ini(file);
    // Line breaks and the zero byte are dropped from the value, which leaves one line,
    // first[Evil]Admin=1end. The s suffix is needed for "end" to be passed at all, since a plain
    // literal would stop at \0.
    ini.WriteString("S", "note", "first\r\n[Evil]\r\nAdmin=1\n\0end"s);
    // Keys lose more than values do: the equals sign and the opening bracket go as well, giving
    // badkeyEvil]x, because either could change how the line is read back.
    ini.WriteString("S", "bad=key\n[Evil]\r\nx", "value");
    ini.UpdateFile();
    const TIniFile reread(file);
    EXPECT_EQ(reread.ReadSections(), (std::vector<std::string>{"S"}));
    EXPECT_EQ(reread.ReadString("S", "note", ""), "first[Evil]Admin=1end");
    EXPECT_EQ(reread.ReadSection("S"), (std::vector<std::string>{"note", "badkeyEvil]x"}));
    EXPECT_FALSE(reread.ValueExists("S", "Admin"));
    EXPECT_THROW(ini.WriteString("", "k", "v"), std::invalid_argument);
    // Nothing is left of this key once its line breaks are dropped, so it is refused just like an
    // empty name.
    EXPECT_THROW(ini.WriteString("S", "\r\n", "v"), std::invalid_argument);
    EXPECT_THROW(ini.WriteString("S", ";comment", "v"), std::invalid_argument);
}

TEST_F(IniFileTest, ValuesThatReadingWouldChangeAreQuoted) {
    // Each value has to come back unchanged. Outer spaces and a surrounding pair of quotes would
    // be lost on reading if they were written bare.
    const std::string values[] = {"  padded  ", "\"quoted\"", "'single'",  "",
                                  "plain",      "\"half",     "tab\there", "£ and €"};
    {
        TIniFile ini(file);
        for (std::size_t i = 0; i < std::size(values); ++i)
            ini.WriteString("V", "k" + std::to_string(i), values[i]);
        ini.UpdateFile();
    }
    const TIniFile reread(file);
    for (std::size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(reread.ReadString("V", "k" + std::to_string(i), "?"), values[i]);
    // Index 4 is "plain", which reading does not alter, so it is written without quotes.
    EXPECT_NE(Get().find("k4=plain\n"), std::string::npos);
}

TEST_F(IniFileTest, SectionsAndKeysCanBeListedAndRemoved) {
    Put("[A]\nx=1\ny=2\nx=3\n[Empty]\n; only a comment\n[B]\nz=\" q \"\n[a]\nw=4\n");
    TIniFile ini(file);
    // The second x and the whole second [a] section are hidden, as the first copy wins in both
    // cases.
    EXPECT_EQ(ini.ReadSectionValues("A"), (TNameValueList{{"x", "1"}, {"y", "2"}}));
    EXPECT_EQ(ini.ReadSectionValues("b"), (TNameValueList{{"z", " q "}}));
    EXPECT_TRUE(ini.SectionExists("a"));
    EXPECT_FALSE(ini.SectionExists("Empty"));  // a header alone holds nothing
    EXPECT_FALSE(ini.SectionExists("None"));

    // Both x lines must go. Removing only x=1 would bring the hidden x=3 to light, and the key
    // would still exist.
    ini.DeleteKey("A", "X");
    EXPECT_FALSE(ini.ValueExists("A", "x"));
    EXPECT_EQ(ini.ReadString("A", "y", ""), "2");
    // Removes the later [a] too, for the same reason: w=4 would otherwise surface as the section's
    // content.
    ini.EraseSection("A");
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Empty", "B"}));
    ini.UpdateFile();
    EXPECT_EQ(Get(), "[Empty]\n; only a comment\n[B]\nz=\" q \"\n");
}

TEST_F(IniFileTest, TheFileIsReplacedPrivatelyAndOnlyWhenChanged) {
    {
        TIniFile ini(file);  // missing: empty
        EXPECT_TRUE(ini.ReadSections().empty());
        ini.WriteString("S", "k", "v");
        ini.DeleteKey("S", "k");
        ini.EraseSection("S");
    }
    EXPECT_FALSE(fs::exists(file));  // never written without UpdateFile

    TIniFile ini(file);
    ini.UpdateFile();
    EXPECT_FALSE(fs::exists(file));  // nothing changed, nothing written
    ini.WriteString("S", "k", "v");
    ini.UpdateFile();
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Writing an equal value does not count as a change, so a following UpdateFile would have
    // nothing to do.
    ini.WriteString("S", "k", "v");  // the same value again
    EXPECT_FALSE(ini.Modified());
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++files;
    // Only the ini file itself remains, with no temporary file beside it.
    EXPECT_EQ(files, 1u);

    fs::remove(file);
    fs::create_directory(file);  // cannot be replaced by a file
    // The value has to differ from "v"; otherwise nothing would be modified and UpdateFile would
    // return without touching the disk.
    ini.WriteString("S", "k", "other");
    EXPECT_THROW(ini.UpdateFile(), EIniFileException);
}

}  // namespace
}  // namespace playdex::testing
