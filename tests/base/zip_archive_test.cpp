// Archives made in memory, read back with libzip's own reader.
#include "base/zip_archive.h"

#include <gtest/gtest.h>

#include <string>

#include "support/zip_reader.h"

namespace playdex {
namespace {

using testing::ZipFiles;

TEST(ZipArchiveTest, HoldsItsFilesInOrderWithTheirNamesAndContents) {
    std::string picture(200000, '\0');
    // The value runs 0, 7, 14 and on, repeating after 251 bytes, so a block lost or moved in this
    // long file shows up.
    for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<char>(i * 7 % 251);
    TZipArchive archive;
    archive.Add("List of all Toys.html", "<html><body>Toys</body></html>");
    archive.Add("Thumbnail of AB12.png", picture);
    archive.Add("Caf\xC3\xA9.txt", "");
    // Adding a name again replaces the contents and keeps the place: three files remain, and this
    // one is still first.
    archive.Add("List of all Toys.html", "<html>replaced</html>");
    const std::string bytes = archive.Bytes();
    // These four bytes open a zip's first local file header.
    EXPECT_EQ(bytes.substr(0, 4), "PK\x03\x04");
    const auto files = ZipFiles(bytes);
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].first, "List of all Toys.html");
    EXPECT_EQ(files[0].second, "<html>replaced</html>");
    EXPECT_EQ(files[1].first, "Thumbnail of AB12.png");
    EXPECT_EQ(files[1].second, picture);
    EXPECT_EQ(files[2].first, "Caf\xC3\xA9.txt");
    EXPECT_EQ(files[2].second, "");
}

TEST(ZipArchiveTest, AnArchiveWithoutFilesIsRefused) {
    TZipArchive archive;
    EXPECT_TRUE(archive.Empty());
    // With nothing added, Bytes throws instead of returning an empty archive.
    EXPECT_THROW(archive.Bytes(), EZipError);
}

}  // namespace
}  // namespace playdex
