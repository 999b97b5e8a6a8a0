// Text in any script: names compared without regard to case, and UTF-8 text cut by code points.
#include <gtest/gtest.h>

#include "base/text.h"

namespace playdex {
namespace {

TEST(FoldCaseTest, LowersEveryScriptAndKeepsWhatItCannotRead) {
    const struct {
        std::string text, folded;
    } cases[] = {
        {"LEGO Bricks", "lego bricks"},
        {"ÉLODIE Ærø", "élodie ærø"},
        {"ΣΟΦΙΑ", "σοφια"},
        {"ДОМИК", "домик"},
        {"50% OFF_", "50% off_"},
        {"", ""},
        // A broken sequence is kept byte for byte; what follows is still folded.
        {std::string("A\xC3") + "B", std::string("a\xC3") + "b"},
        {std::string("\xFF") + "Z", std::string("\xFF") + "z"},
        // An overlong form of "A" is no letter: it is kept, never folded into a plain "a".
        {std::string("\xC1\x81") + "B", std::string("\xC1\x81") + "b"},
        // Four-byte characters pass unchanged.
        {"🧸 TEDDY", "🧸 teddy"},
    };
    for (const auto& c : cases) EXPECT_EQ(FoldCase(c.text), c.folded) << c.text;
}

TEST(Utf8LeftTest, CountsCodePoints) {
    EXPECT_EQ(Utf8Left("h\xC3\xA9llo", 2), "h\xC3\xA9");
    EXPECT_EQ(Utf8Left("abc", 0), "");
    EXPECT_EQ(Utf8Left("abc", 10), "abc");
}

}  // namespace
}  // namespace playdex
