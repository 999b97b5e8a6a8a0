// Pictures through the real program: JPEG files dropped on the window become thumbnails shown on
// the thumbnails page, and a file sent when no open-file dialog waits for one is not kept.
#include <gtest/gtest.h>

#include "flows/running_playdex.h"
#include "images/picture_test_support.h"
#include "images/toy_pictures.h"
#include "support/text_checks.h"

namespace playdex::testing {
namespace {

namespace fs = std::filesystem;

TEST(PicturesFlow, DroppedJpegFilesBecomeThumbnailsOnTheThumbnailsPage) {
    TRunningPlaydex program;
    program.Attach();
    const std::string photo = TwoColourJpeg(320, 240);
    auto answer = program.PostForm("/drop", {{"tab", program.Tab()}},
                                   {{"file", "AB12.jpg", photo},
                                    {"file", "cd7-2.JPG", photo},
                                    {"file", "ef3.jpg", photo},
                                    {"file", "holiday.jpg", photo}});
    ASSERT_EQ(answer.status, 200) << answer.body;
    const std::string page = program.Viewer();
    EXPECT_TRUE(Has(page, "<h1>Thumbnails created</h1>")) << page;
    const fs::path images = program.DataFolder() / "home" / "images";
    for (const std::string key : {"AB12", "CD7", "EF3"}) {
        EXPECT_TRUE(Has(page, "<a href=\"toy://" + key + "\">")) << key;
        // The source is 320 by 240, yet the thumbnail has to be a square of 75.
        EXPECT_EQ(PngSize(images / ("Thumbnail of " + key + ".png")), (std::pair<int, int>{75, 75}));
        const fs::path picture = images / (key + ".jpg");
        const std::string served = program.Get("/pictures/" + key + ".jpg").body;
        EXPECT_EQ(served, ReadBytes(picture)) << "the picture is served by its name";
    }
    EXPECT_FALSE(Has(page, "HOLIDAY"));
    // The dots reach the program as written because Request tells curl not to tidy the path.
    EXPECT_EQ(program.Get("/pictures/../playdex.db").status, 404);
    // Nothing of the drop may stay behind in the uploads folder.
    EXPECT_TRUE(fs::is_empty(program.DataFolder() / "home" / "uploads"));
}

TEST(PicturesFlow, AFileSentForNoOpenDialogIsRefusedAndNotKept) {
    TRunningPlaydex program;
    program.Attach();
    const auto answer = program.PostForm("/upload", {{"tab", program.Tab()}, {"id", "42"}},
                                         {{"file", "photo.jpg", "bytes"}});
    EXPECT_EQ(answer.status, 409) << answer.body;
    // A tab name that Attach did not give out gets the same 409 as the real tab with an id no
    // dialog has.
    EXPECT_EQ(program.PostForm("/upload", {{"tab", "someone"}, {"id", "42"}},
                               {{"file", "photo.jpg", "bytes"}})
                  .status,
              409);
    EXPECT_TRUE(fs::is_empty(program.DataFolder() / "home" / "uploads"));
}

}  // namespace
}  // namespace playdex::testing
