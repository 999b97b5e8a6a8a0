/*
 * Checks a memo of name=value lines: how it is split, searched, changed and written back as text,
 * and how one value can hold a list of items. Some tests read the written text again, so writing
 * and reading must agree.
 */
#include "db/extra_field_memo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace playdex {
namespace {

TEST(ExtraFieldMemo, NamesAreFoundWithoutRegardToCaseFirstMatchCounting) {
    // Mixes all three line endings. Size stands twice and the first, Large, wins; the line without
    // an equals sign is still found by name, at index 4.
    TExtraFieldMemo memo("Colour=Red\r\nSIZE=Large\nsize=Small\rEmpty=\r\nNo equals");
    EXPECT_EQ(memo.Value("colour"), "Red");
    EXPECT_EQ(memo.Value("Size"), "Large");
    EXPECT_EQ(memo.Value("Missing"), "");
    EXPECT_EQ(memo.IndexOfName("No equals"), 4);
    EXPECT_EQ(memo.Value("No equals"), "");
}

TEST(ExtraFieldMemo, SettingReplacesAppendsAndRemoves) {
    TExtraFieldMemo memo("Colour=Red\r\nSize=Large\r\n");
    memo.SetValue("COLOUR", "Green");
    memo.SetValue("Shape", "Round");
    memo.SetValue("Size", "");
    // A replaced line keeps its place but takes the new spelling of the name, a new name goes
    // last, and an empty value removes its line.
    EXPECT_EQ(memo.Text(), "COLOUR=Green\r\nShape=Round\r\n");
    memo.Remove("colour");
    memo.Remove("Shape");
    EXPECT_TRUE(memo.Empty());
    EXPECT_EQ(memo.Text(), "");
}

TEST(ExtraFieldMemo, APlainValueNeverBreaksIntoNewLines) {
    TExtraFieldMemo memo;
    // The CR and the LF each become a space, hence two after "one". Only the first equals sign
    // splits the line.
    memo.SetValue("Notes", "one\r\ntwo\nthree=3");
    memo.SetValue("Next", "x");
    EXPECT_EQ(memo.Lines().size(), 2u);
    EXPECT_EQ(TExtraFieldMemo(memo.Text()).Value("Notes"), "one  two three=3");
    EXPECT_EQ(TExtraFieldMemo(memo.Text()).Value("Next"), "x");
}

TEST(ExtraFieldMemo, ListValuesKeepTheirItems) {
    const std::string stored = ListValue({"Red", "Dark Blue", ""});
    EXPECT_EQ(stored, R"([*]Red,"Dark Blue",)");
    EXPECT_TRUE(IsListValue(stored));
    EXPECT_FALSE(IsListValue("Red"));
    EXPECT_EQ(ValueItems(stored), (std::vector<std::string>{"Red", "Dark Blue"}));
    // Without quotes a space separates items just as a comma does, so Dark Blue falls apart.
    EXPECT_EQ(ValueItems("[*]Red,Dark Blue,"), (std::vector<std::string>{"Red", "Dark", "Blue"}));
    EXPECT_EQ(ValueText(stored), "Red\r\nDark Blue\r\n");
    EXPECT_EQ(ValueText("as it is"), "as it is");
    EXPECT_EQ(ValueItems("single"), (std::vector<std::string>{"single"}));
}

TEST(ExtraFieldMemo, ValuesAreReadFromAMemoTextHeldByNoObject) {
    const std::string memo = "Shoe size=UK 7\r\nColours=[*]Red,\"Sky Blue\"\r\n";
    EXPECT_EQ(GetExtraFieldFromText("shoe SIZE", memo), "UK 7");
    EXPECT_EQ(GetExtraFieldFromText("Colours", memo), "Red\r\nSky Blue\r\n");
    EXPECT_EQ(GetExtraFieldFromText("Missing", memo), "");
}

}  // namespace
}  // namespace playdex
