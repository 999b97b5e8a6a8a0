// The page of thumbnails: the ones it is given, or every one, each linked to its toy.
#include "pages/thumbnails_action.h"

#include <gtest/gtest.h>

#include <optional>

#include "images/picture_test_support.h"
#include "images/toy_pictures.h"
#include "pages/pages_test_support.h"

namespace playdex::testing {
namespace {

class ThumbnailsPageTest : public PagesTest {
  protected:
    // The base set-up comes first because the picture folders are made on its folder. Holding them
    // in an optional lets them be made here, and not when the fixture is constructed, and lets
    // TearDown drop them before the base class tears down.
    void SetUp() override {
        PagesTest::SetUp();
        pictures_.emplace(folder.Path());
        MakePictures(folder.Path(), {"AB12", "CD7", "EF3"});
    }
    void TearDown() override {
        pictures_.reset();
        PagesTest::TearDown();
    }

  private:
    std::optional<TPictureFolders> pictures_;
};

// The text breaks off after the src attribute, so whatever attributes follow it do not matter. The
// spaces of the file name appear as %20: AB12 gives /pictures/Thumbnail%20of%20AB12.png.
std::string Thumbnail(const std::string& key) {
    return "<a href=\"toy://" + key + "\"><img src=\"/pictures/Thumbnail%20of%20" + key + ".png\"";
}

TEST_F(ThumbnailsPageTest, ShowsTheThumbnailsMadeEachLinkedToItsToy) {
    const std::string page = Show("viewThumbnails?stockNumbers=CD7,AB12,ZZ1");
    EXPECT_TRUE(Has(page, "<title>Thumbnails</title>"));
    EXPECT_TRUE(Has(page, "<h1>Thumbnails created</h1>"));
    EXPECT_TRUE(Has(page, Thumbnail("CD7")));
    EXPECT_TRUE(Has(page, Thumbnail("AB12")));
    // CD7 was asked for before AB12, so a page that sorted its numbers would fail here.
    EXPECT_LT(page.find(Thumbnail("CD7")), page.find(Thumbnail("AB12"))) << "in the order made";
    EXPECT_FALSE(Has(page, Thumbnail("EF3")));
    EXPECT_FALSE(Has(page, "ZZ1")) << "a number without a thumbnail shows nothing";
    EXPECT_TRUE(Has(page, "<a href=\"viewThumbnails\">View all stock images</a>"));
}

TEST_F(ThumbnailsPageTest, WithoutNumbersItShowsEveryThumbnail) {
    const std::string page = Show("viewThumbnails");
    EXPECT_TRUE(Has(page, "<h1>All thumbnails</h1>"));
    for (const char* key : {"AB12", "CD7", "EF3"}) EXPECT_TRUE(Has(page, Thumbnail(key))) << key;
}

TEST_F(ThumbnailsPageTest, AHostileNumberIsShownEscapedAndFindsNoFile) {
    // The two values decode to <script> and ../../etc. Neither may reach the page as it stands.
    const std::string page = Show("viewThumbnails?stockNumbers=%3Cscript%3E,..%2F..%2Fetc");
    EXPECT_FALSE(Has(page, "<script>"));
    EXPECT_FALSE(Has(page, "etc"));
}

}  // namespace
}  // namespace playdex::testing
