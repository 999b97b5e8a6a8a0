// The screen codes and the table of screens: every code has a name of its own, and the table
// gives a screen to the named codes and to no others.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/menus.h"
#include "app/screen_table.h"
#include "ui/screen_codes.h"

namespace playdex::testing {
namespace {

// Name and code of every constant in src/ui/screen_codes.h, in the order written.
std::vector<std::pair<std::string, int>> NamedCodes() {
    std::ifstream in(std::string(PLAYDEX_SOURCE_DIR) + "/src/ui/screen_codes.h");
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    static const std::regex constant(R"(constexpr\s+std::uint8_t\s+(\w+)\s*=\s*(\d+)\s*;)");
    std::vector<std::pair<std::string, int>> codes;
    for (std::sregex_iterator at(source.begin(), source.end(), constant), end; at != end; ++at)
        codes.emplace_back((*at)[1].str(), std::stoi((*at)[2].str()));
    return codes;
}

// Named codes that the table leaves to others: pages of the page framework, and the test bench
// that only "--test-screens" adds.
const std::set<int>& NotInTheTable() {
    static const std::set<int> codes = {ScreenCode::Console, ScreenCode::Exit, ScreenCode::Unknown,
                                        ScreenCode::FrameworkPage, ScreenCode::SelfTest};
    return codes;
}

TEST(ScreenCodesTest, EveryCodeHasOneNameAndFitsInSevenBits) {
    const auto codes = NamedCodes();
    ASSERT_GT(codes.size(), 90u);
    std::map<int, std::string> names;
    for (const auto& [name, code] : codes) {
        EXPECT_GE(code, 1) << name << ": 0 means no screen";
        EXPECT_LE(code, 127) << name << ": codes are masked to seven bits";
        const auto [at, added] = names.emplace(code, name);
        EXPECT_TRUE(added) << name << " and " << at->second << " share the code " << code;
    }
    for (int code : NotInTheTable()) EXPECT_TRUE(names.count(code)) << code;
}

TEST(ScreenCodesTest, TheTableRegistersExactlyTheNamedScreens) {
    std::map<int, std::string> expected;
    for (const auto& [name, code] : NamedCodes())
        if (!NotInTheTable().count(code)) expected[code] = name;
    const TScreenFactory table = ProgramScreens();
    for (int code = 0; code < 128; ++code) {
        const bool registered =
            table.ClassNameFor(static_cast<std::uint8_t>(code)) != "TFrameworkAdapterUI";
        const auto named = expected.find(code);
        if (named != expected.end())
            EXPECT_TRUE(registered) << named->second << " (" << code << ") has no screen";
        else
            EXPECT_FALSE(registered) << code << " has a screen but no name";
    }
}

TEST(ScreenCodesTest, EveryMenuItemOpensAScreenOfTheTable) {
    const TScreenFactory table = ProgramScreens();
    int screens = 0;
    for (const TToolButton& button : MainMenu())
        for (const TMenuItem& item : button.items) {
            if (item.command != TMenuCommand::Screen &&
                item.command != TMenuCommand::PauseThenScreen)
                continue;
            ++screens;
            EXPECT_NE(table.ClassNameFor(item.code), "TFrameworkAdapterUI") << item.id;
        }
    EXPECT_GT(screens, 50);
}

}  // namespace
}  // namespace playdex::testing
