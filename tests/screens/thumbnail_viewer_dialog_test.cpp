// The thumbnails window: the toy numbers with a thumbnail, the one clicked shown with its size,
// and Remake making every thumbnail again from the pictures.
#include "screens/thumbnail_viewer_dialog.h"

#include <gtest/gtest.h>

#include <optional>

#include "base/status.h"
#include "db/db_test_support.h"
#include "images/picture_test_support.h"
#include "images/toy_pictures.h"
#include "support/text_checks.h"

namespace playdex::testing {
namespace {

class ThumbnailViewerTest : public SchemaDatabaseTest {
  protected:
    void SetUp() override {
        SchemaDatabaseTest::SetUp();
        // The folders are an optional so that they can be built here, once the base class is
        // ready, and dropped in TearDown before the base class takes its own things down. They
        // must exist before MakePictures runs.
        pictures_.emplace(folder.Path());
        MakePictures(folder.Path(), {"CD7", "AB12"});
    }
    void TearDown() override {
        pictures_.reset();
        SchemaDatabaseTest::TearDown();
    }

    TApp app;

  private:
    std::optional<TPictureFolders> pictures_;
};

TEST_F(ThumbnailViewerTest, ListsTheNumbersAndShowsTheOneClicked) {
    TfThumbnailViewer viewer(&app);
    // The pictures were made with CD7 first, so this order shows that the list is sorted.
    EXPECT_EQ(viewer.Keys(), (std::vector<std::string>{"AB12", "CD7"}));
    std::string page = viewer.Page();
    EXPECT_TRUE(Has(page, "<b>AB12</b>")) << "the first is selected";
    EXPECT_TRUE(Has(page, "<a href=\"thumbnail://CD7\">CD7</a>"));
    // The thumbnail's file name contains spaces, which must appear as %20 in the address.
    EXPECT_TRUE(Has(page, "src=\"/pictures/Thumbnail%20of%20AB12.png\""));
    EXPECT_TRUE(Has(page, "<p id=\"thumbnailSize\">75 x 75</p>"));
    EXPECT_TRUE(Has(page, "Click on a toy number to view it's thumbnail"));

    viewer.Click("thumbnail://CD7");
    page = viewer.Page();
    EXPECT_EQ(viewer.Selected(), "CD7");
    EXPECT_TRUE(Has(page, "src=\"/pictures/Thumbnail%20of%20CD7.png\""));

    viewer.Click("thumbnail://../../etc/passwd");
    EXPECT_EQ(viewer.Selected(), "CD7") << "only a listed number can be chosen";

    viewer.Submit("Ok", {});
    EXPECT_EQ(viewer.ModalResult, TModalResult::Ok);
}

TEST_F(ThumbnailViewerTest, RemakeMakesTheThumbnailsAgainAndListsThem) {
    // Only the thumbnail is removed. The picture of CD7 stays, which is what lets Remake produce
    // it again.
    std::filesystem::remove(ThumbnailFileOfKey("CD7"));
    TfThumbnailViewer viewer(&app);
    // Keys come from the thumbnails present, so CD7 is gone until Remake has run.
    EXPECT_EQ(viewer.Keys(), (std::vector<std::string>{"AB12"}));
    viewer.Submit("Remake", {});
    EXPECT_EQ(viewer.Keys(), (std::vector<std::string>{"AB12", "CD7"}));
    EXPECT_EQ(PngSize(ThumbnailFileOfKey("CD7")), (std::pair<int, int>{75, 75}));
    EXPECT_EQ(viewer.ModalResult, TModalResult::None) << "the window stays open";
    // Remake must leave the application no longer busy when it returns.
    EXPECT_FALSE(app.IsBusy());
}

}  // namespace
}  // namespace playdex::testing
