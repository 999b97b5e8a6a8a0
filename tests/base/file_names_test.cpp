// Names made from text for saved pages, exports and backups.
#include "base/file_names.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace playdex {
namespace {

std::string Repeat(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) result += text;
    return result;
}

TEST(FileNamesTest, FileNameSafeText) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Before term: 5/10?", "Before term; 5-10!"},
        {"\"a\"*b<c>|d\\e", "'a'xb(c);d;e"},
        {"[Before being replaced by new database at 2024-03-05 Tue 141502]",
         "Before being replaced by new database at 2024-03-05 Tue 141502"},
        {"keep !+,-. drop ()[]{}_=&%$#@~^`'\t\n", "keep !+,-. drop "},
        {"Caf\xC3\xA9 \xC3\x9C"
         "ber 3\xE2\x82\xAC",
         "Caf\xC3\xA9 \xC3\x9C"
         "ber 3"},  // € dropped
        {"bad \xFF byte", "bad  byte"},
        {std::string(300, 'a'), std::string(255, 'a')},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(FileNameSafeText(text), expected) << text;
}

TEST(FileNamesTest, SanitizeFileName) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Loans: 01/02/2011?", "Loans; 01-02-2011!"},
        {"List of all Toys", "List of all Toys"},
        {"\"a\"*b<c>|d\\e", "'a'xb(c);d;e"},
        // Dots become commas: no extension or hidden file can come from a title.
        {"v1.2, final.", "v1,2, final,"},
        {"../../etc/passwd", ",,-,,-etc-passwd"},
        {".profile", ",profile"},
        {"keep !+- drop ()[]{}_=&%$#@~^`'\t\r\n", "keep !+- drop"},
        {"  Caf\xC3\xA9 \xC3\x9C"
         "ber 3\xE2\x82\xAC  ",
         "Caf\xC3\xA9 \xC3\x9C"
         "ber 3"},
        {"\xCE\xA3\xCE\x9F\xCE\xA6\xCE\x99\xCE\x91 & \xD0\x94\xD0\xBE\xD0\xBC",
         "\xCE\xA3\xCE\x9F\xCE\xA6\xCE\x99\xCE\x91  \xD0\x94\xD0\xBE\xD0\xBC"},
        {"bad \xFF byte", "bad  byte"},
        // Nothing left to keep.
        {"", "Playdex page"},
        {"   ", "Playdex page"},
        {"%&#[]{}", "Playdex page"},
        {"\xFF\xFE", "Playdex page"},
        // Only what is kept counts towards the 250 characters, and a cut never ends in a blank.
        {std::string(300, '#') + "abc", "abc"},
        {std::string(300, 'a'), std::string(250, 'a')},
        {std::string(249, 'a') + " bbbb", std::string(249, 'a')},
        // Characters, not bytes: 250 letters of two bytes each.
        {Repeat("\xC3\xA9", 300), Repeat("\xC3\xA9", 250)},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(SanitizeFileName(text), expected) << text;
}

}  // namespace
}  // namespace playdex
