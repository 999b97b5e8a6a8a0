/*
 * Checks the conversions between a list of items and comma text, and between a list and lines of
 * text. Reading and writing have separate tables because reading also accepts forms that writing
 * does not produce, such as an unclosed quote. A further test writes lists and reads them back.
 */
#include "base/comma_text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace playdex {
namespace {

using TItems = std::vector<std::string>;

TEST(CommaText, ReadsItemsQuotesAndBlanks) {
    // Empty text holds no items, but a pair of quotes holds one empty item. Inside quotes a
    // doubled quote stands for one, and an unclosed quote runs to the end.
    const std::vector<std::pair<std::string, TItems>> cases = {
        {"", {}},
        {"   ", {}},
        {"a,b", {"a", "b"}},
        {R"("a b",c)", {"a b", "c"}},
        {R"("say ""hi""", x)", {"say \"hi\"", "x"}},
        {R"("1,2",3)", {"1,2", "3"}},
        // An unquoted item never holds a blank.
        {"a b", {"a", "b"}},
        {"Red,Dark Blue,", {"Red", "Dark", "Blue"}},
        // A trailing empty item is lost; one between two commas is kept.
        {"a,", {"a"}},
        {R"(Red,"Dark Blue",)", {"Red", "Dark Blue"}},
        {",a", {"", "a"}},
        {"a,,b", {"a", "", "b"}},
        {R"("")", {""}},
        {R"("open)", {"open"}},
        {"GBP=Pounds,USD", {"GBP=Pounds", "USD"}},
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(SplitCommaText(input), expected) << input;
}

TEST(CommaText, WritesQuotesOnlyWhereNeeded) {
    // A lone empty item needs its quotes, or it would read back as no items. Tabs call for quotes
    // as blanks do, accented letters do not.
    const std::vector<std::pair<TItems, std::string>> cases = {
        {{}, ""},
        {{""}, R"("")"},
        {{"a", "b"}, "a,b"},
        {{"Red", "Dark Blue", ""}, R"(Red,"Dark Blue",)"},
        {{"say \"hi\""}, R"("say ""hi""")"},
        {{"1,2", "tab\there"}, "\"1,2\",\"tab\there\""},
        {{"café"}, "café"},
    };
    for (const auto& [items, expected] : cases) EXPECT_EQ(CommaText(items), expected);
}

TEST(CommaText, WrittenTextReadsBackTheSameItems) {
    // No longer list here ends in an empty item, because the trailing comma written for it reads
    // back as nothing.
    const std::vector<TItems> lists = {
        {"a"}, {""}, {"Dark Blue", "x,y", "\"q\"", "a"}, {"", "b"}, {"z", "", "b"}};
    for (const auto& items : lists) EXPECT_EQ(SplitCommaText(CommaText(items)), items);
}

TEST(Lines, EveryLineBreakEndsALine) {
    const std::vector<std::pair<std::string, TItems>> cases = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a\r\n", {"a"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(SplitLines(input), expected) << input;
    // The last line gets a break too, so three items give three.
    EXPECT_EQ(JoinLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
    EXPECT_EQ(JoinLines({}), "");
}

}  // namespace
}  // namespace playdex
