// A page saved with its pictures: one archive of the page and the toy pictures it shows, taken
// from the program's pictures folder by the names it serves them under, never by a path.
#include "ui/saved_page.h"

#include <gtest/gtest.h>

#include <fstream>

#include "db/db_test_support.h"
#include "images/picture_test_support.h"
#include "support/zip_reader.h"
#include "ui/screen.h"
#include "ui/screen_factory.h"
#include "ui/test_host.h"
#include "web/served_folder.h"

namespace playdex::testing {
namespace {

namespace fs = std::filesystem;

// Gives each test a temporary program folder with pictures for the keys AB12 and CD3, and one file
// outside the images folder that must not get into an archive.
class SavedPage : public ::testing::Test {
  protected:
    void SetUp() override {
        folders_.emplace(root.Path());
        MakePictures(root.Path(), {"AB12", "CD3"});
        // Beside the images folder, as a page might try to reach it.
        std::ofstream(root / "secret.txt") << "not a picture";
    }
    // Ends the folder setup while the temporary folder still exists. The order of the members
    // below would also destroy folders_ before root.
    void TearDown() override { folders_.reset(); }

    TTempFolder root;
    // Optional because it is built in SetUp and dropped in TearDown, not with the fixture.
    std::optional<TPictureFolders> folders_;
};

// One image for each case: a picture used twice, a tag in capitals, an escaped way out of the
// folder, a key without a picture, and an image served from elsewhere. The last line is a link,
// not an image, and so must stay.
const std::string Page =
    "<html><head><title>Gallery</title></head><body>"
    "<img src=\"/pictures/Thumbnail%20of%20AB12.png\" border=\"0\">"
    "<IMG SRC=\"/pictures/CD3.jpg\" width=\"48\">"
    "<img src=\"/pictures/Thumbnail%20of%20AB12.png\">"
    "<img src=\"/pictures/..%2Fsecret.txt\">"
    "<img src=\"/pictures/Thumbnail%20of%20ZZ9.png\">"
    "<img src=\"/images/logo.png\">"
    "<a href=\"/pictures/CD3.jpg\">big</a>"
    "</body></html>";

TEST_F(SavedPage, ThePageNamesThePicturesBesideItAndNothingElseChanges) {
    const TServedFolder pictures(Program().folders.dataImages);
    const TPageWithPictures saved = PageWithPictures(Page, pictures);
    EXPECT_EQ(saved.page,
              "<html><head><title>Gallery</title></head><body>"
              "<img src=\"Thumbnail%20of%20AB12.png\" border=\"0\">"
              "<IMG SRC=\"CD3.jpg\" width=\"48\">"
              "<img src=\"Thumbnail%20of%20AB12.png\">"
              "<img src=\"/pictures/..%2Fsecret.txt\">"
              "<img src=\"/pictures/Thumbnail%20of%20ZZ9.png\">"
              "<img src=\"/images/logo.png\">"
              "<a href=\"/pictures/CD3.jpg\">big</a>"
              "</body></html>");
    // Two entries for three matching images, as the repeated thumbnail is listed once. The names
    // are decoded here, while the page keeps them percent-encoded.
    ASSERT_EQ(saved.pictures.size(), 2u);
    EXPECT_EQ(saved.pictures[0].first, "Thumbnail of AB12.png");
    EXPECT_EQ(saved.pictures[1].first, "CD3.jpg");
    EXPECT_EQ(PageWithPictures("<p>no pictures</p>", pictures).page, "<p>no pictures</p>");
}

TEST_F(SavedPage, SavingWithPicturesOffersOneArchive) {
    // An empty factory will do, since the screen is made directly and attached by hand.
    TScreenFactory factory;
    TTestHost host(factory);
    TUI screen;
    screen.AttachTo(host);
    screen.Document.Append(Page);
    screen.saveToFile("Gallery.html", true);
    screen.saveToFile("Gallery.html", false);
    ASSERT_EQ(host.downloads.size(), 2u);
    // The offered name takes the ending .zip, while the page inside keeps its .html name.
    EXPECT_EQ(host.downloads[0].first, "Gallery.zip");
    const auto files = ZipFiles(host.downloads[0].second);
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].first, "Gallery.html");
    EXPECT_EQ(files[0].second, PageWithPictures(Page, TServedFolder(root / "images")).page);
    EXPECT_EQ(files[1].first, "Thumbnail of AB12.png");
    EXPECT_EQ(files[1].second, ReadBytes(ThumbnailFileOfKey("AB12")));
    EXPECT_EQ(files[2].first, "CD3.jpg");
    EXPECT_EQ(files[2].second, ReadBytes(PictureFileOfKey("CD3")));
    // Without pictures the page goes as it is.
    EXPECT_EQ(host.downloads[1], (std::pair<std::string, std::string>("Gallery.html", Page)));
    // The picture missing for ZZ9 does not lead to a message.
    EXPECT_TRUE(host.messages.empty());
}

}  // namespace
}  // namespace playdex::testing
