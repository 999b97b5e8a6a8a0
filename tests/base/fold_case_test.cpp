// Names are compared without regard to case in any script.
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
        // Four-byte characters pass unchanged.
        {"🧸 TEDDY", "🧸 teddy"},
    };
    for (const auto& c : cases) EXPECT_EQ(FoldCase(c.text), c.folded) << c.text;
}

}  // namespace
}  // namespace playdex
