// Screens that remember what was typed into them, in user.ini.
#include "ui/memory_ui.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/comma_text.h"
#include "base/program.h"
#include "base/screen_memory.h"
#include "domain/domain_test_support.h"

namespace playdex::testing {
namespace {

namespace fs = std::filesystem;

// Screens named as the program's own are, with a form of three fields and the branch field.
class TBookOutUI : public TMemoryInputUI {
  public:
    // The tests use the indexes 0 to 3 in this order. " Padded " has spaces on both sides to show
    // that its key is trimmed, and the last field takes its name from the vocabulary, which is how
    // the screen can recognise the branch.
    TBookOutUI() {
        Input.Add("Name", "", "typed by default");
        Input.Add(" Padded ", "", "p");
        Input.Add("Kind", CommaText({"Red", "Blue"}), "Red");
        Input.Add(Program().vocabulary->Branch, CommaText({"Base", "NTH"}), "Base");
    }
};
// These classes are empty because only their names count: the section name drops T and UI whether
// UI stands at the front or at the end.
class TUIHistoryList : public TMemoryInputUI {};
class TOptionsUI : public TMemoryUI {};
class TUIToyInvoice : public TMemoryUI {};

// A file that cannot be opened gives an empty string and no error.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class MemoryUITest : public ::testing::Test {
  protected:
    // Puts a memory on a file in the temporary folder in place of the program's own, which
    // TearDown gives back.
    void SetUp() override {
        saved_ = std::move(Program().screenMemory);
        Program().screenMemory = std::make_unique<TScreenMemory>(File());
    }
    void TearDown() override { Program().screenMemory = std::move(saved_); }
    fs::path File() const { return folder.Path() / "user.ini"; }
    TScreenMemory& Memory() { return *Program().screenMemory; }

    TTempFolder folder;
    TUserSettings settings;

  private:
    std::unique_ptr<TScreenMemory> saved_;
};

TEST_F(MemoryUITest, EachScreenHasASectionNamedAfterItsClass) {
    EXPECT_EQ(TBookOutUI().MemorySection(), "BookOut");
    EXPECT_EQ(TUIHistoryList().MemorySection(), "HistoryList");
    EXPECT_EQ(TOptionsUI().MemorySection(), "Options");
    EXPECT_EQ(TUIToyInvoice().MemorySection(), "ToyInvoice");

    TUIHistoryList history;
    history.WriteMemory("Lower date", "01/02/2011");
    // Read straight from the memory to prove which section was written. The same key asked for by
    // another screen gives that caller's default, so screens cannot see each other's values.
    EXPECT_EQ(Memory().ReadString("HistoryList", "Lower date", ""), "01/02/2011");
    EXPECT_EQ(history.ReadMemory("Lower date", "x"), "01/02/2011");
    EXPECT_EQ(TBookOutUI().ReadMemory("Lower date", "x"), "x");
}

TEST_F(MemoryUITest, KeysAreTrimmedAndAnEmptyNameIsNotWritten) {
    TOptionsUI screen;
    screen.WriteMemory("  Size ", "9");
    // Trimmed, this name is empty, so there is no key to ask for afterwards; the saved file is
    // searched for the value instead.
    screen.WriteMemory("   ", "lost");
    EXPECT_EQ(Memory().ReadString("Options", "Size", ""), "9");
    EXPECT_EQ(screen.ReadMemory(" Size", ""), "9");
    Memory().Save();
    EXPECT_EQ(ReadFile(File()).find("lost"), std::string::npos);
}

TEST_F(MemoryUITest, RememberKeepsEveryFieldButTheBranchAndRecallBringsThemBack) {
    TBookOutUI screen;
    // Field 1 is left alone, and its default "p" is still remembered: Remember writes the current
    // values, changed or not.
    screen.Input.SetValue(0, "Ann");
    screen.Input.SetValue(2, "Blue");
    screen.Input.SetValue(3, "NTH");
    screen.Remember();
    EXPECT_EQ(Memory().ReadString("BookOut", "Name", ""), "Ann");
    EXPECT_EQ(Memory().ReadString("BookOut", "Padded", ""), "p");
    EXPECT_EQ(Memory().ReadString("BookOut", "Kind", ""), "Blue");
    // Getting the default "never" back shows that the key is missing, not merely that its value
    // differs.
    EXPECT_EQ(Memory().ReadString("BookOut", "Branch", "never"), "never");

    // The branch is never recalled either, not even from a hand-edited file.
    Memory().WriteString("BookOut", "Branch", "NTH");
    TBookOutUI next;
    next.Recall();
    EXPECT_EQ(next.Input.Value(0), "Ann");
    EXPECT_EQ(next.Input.Value(2), "Blue");
    EXPECT_EQ(next.Input.Value(3), "Base");
}

TEST_F(MemoryUITest, ARememberedChoiceNoLongerOfferedIsNotRecalled) {
    // "Green" is not among Red and Blue, so recalling it would select a choice the form does not
    // have; the field keeps its default.
    Memory().WriteString("BookOut", "Kind", "Green");
    TBookOutUI screen;
    screen.Recall();
    EXPECT_EQ(screen.Input.Value(2), "Red");
}

TEST_F(MemoryUITest, WithMemoryOffNothingIsWrittenAndDefaultsAreRecalled) {
    // Stored before the memory is switched off, so the defaults below show that reading is blocked
    // and not that there was nothing to read.
    Memory().WriteString("BookOut", "Name", "from before");
    settings->UIMemory = false;
    TBookOutUI screen;
    screen.Recall();
    EXPECT_EQ(screen.Input.Value(0), "typed by default");
    EXPECT_EQ(screen.ReadMemory("Name", "default"), "default");
    screen.Input.SetValue(2, "Blue");
    screen.Remember();
    screen.WriteMemory("Other", "x");
    // Asks the memory itself, because the screen's ReadMemory gives the default while the setting
    // is off and would hide a value written by mistake.
    EXPECT_EQ(Memory().ReadString("BookOut", "Kind", "none"), "none");
    EXPECT_EQ(Memory().ReadString("BookOut", "Other", "none"), "none");

    // Without settings or without a memory, nothing either.
    Program().userConfig.reset();
    screen.WriteMemory("Other", "x");
    EXPECT_EQ(Memory().ReadString("BookOut", "Other", "none"), "none");
}

TEST_F(MemoryUITest, ValuesReachTheFileOnlyWhenTheMemoryIsSaved) {
    TBookOutUI screen;
    screen.Input.SetValue(0, "Ann");
    screen.Remember();
    // Remember changes the values held in memory and does not even create the file; Save has to be
    // called for that.
    EXPECT_FALSE(fs::exists(File()));
    Memory().Save();
    const std::string text = ReadFile(File());
    EXPECT_NE(text.find("[BookOut]"), std::string::npos);
    EXPECT_NE(text.find("Name=Ann"), std::string::npos);
    EXPECT_EQ(text.find("Branch"), std::string::npos);
}

}  // namespace
}  // namespace playdex::testing
