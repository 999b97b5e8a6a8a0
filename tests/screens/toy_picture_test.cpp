// A toy's picture on its page: added from a chosen file, refused without harm, shown full size,
// deleted to the recycle bin, and following the toy when it is renumbered or deleted.
#include <gtest/gtest.h>

#include <optional>

#include "domain/domain_test_support.h"
#include "images/picture_test_support.h"
#include "images/toy_pictures.h"
#include "screens/toy_screens_support.h"
#include "support/text_checks.h"

namespace playdex::testing {
namespace {

namespace fs = std::filesystem;

// Runs each test with a picture folder and user settings that live from SetUp to TearDown, on top
// of the toy screens' window and database.
class ToyPictureTest : public ToyScreensTest {
  protected:
    void SetUp() override {
        ToyScreensTest::SetUp();
        // The base SetUp comes first, then the picture folders are laid over the test's own
        // folder. TearDown goes the other way round, so settings and picture folders are gone
        // before the base takes down what is under them.
        pictures_.emplace(folder.Path());
        settings_.emplace();
        host.app.ScreenWidth = 1000;
    }
    void TearDown() override {
        settings_.reset();
        pictures_.reset();
        ToyScreensTest::TearDown();
    }
    fs::path Photo(const std::string& name, const std::string& bytes) {
        const fs::path file = folder / name;
        // The temporary stream is closed at the end of this statement, so the bytes are on disk
        // before the path is handed out. Binary mode keeps JPEG bytes from being changed as line
        // ends.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    std::optional<TUserSettings> settings_;

  private:
    std::optional<TPictureFolders> pictures_;
};

TEST_F(ToyPictureTest, AddPictureAsksForAJpegAndShowsItBesideTheToy) {
    // The toy is number 2 of AB12, yet its picture is stored under AB12 alone. So the link below
    // carries AB12/2 while the image file is AB12.jpg.
    AddToy("AB12/2", "Ball");
    std::string page = Open(ScreenCode::ViewToy, "AB12/2");
    EXPECT_TRUE(Has(page, "value=\"Add Picture\""));
    EXPECT_FALSE(Has(page, "Click to enlarge"));

    host.fileToChoose = Photo("ball.jpg", TwoColourJpeg(640, 480));
    Press("Add Picture");
    // The host notes each file dialog as its title and its file filter, joined by a bar.
    EXPECT_EQ(host.fileDialogs, (std::vector<std::string>{"Choose the image of your toy|.jpg,.jpeg"}));
    EXPECT_TRUE(fs::exists(PictureFileOfKey("AB12")));
    EXPECT_FALSE(fs::exists(folder / "ball.jpg.chosen")) << "the chosen file is not kept";
    page = Page();
    // 15% of a 1000-point wide window.
    EXPECT_TRUE(Has(page, "<a href=\"toyimg://AB12/2\"><img src=\"/pictures/AB12.jpg\" width=\"150\""));
    EXPECT_TRUE(Has(page, "<SMALL>Click to enlarge</SMALL>"));
    EXPECT_TRUE(Has(page, "value=\"Delete Picture\""));

    // Pictures switched off in the settings: neither the picture nor the button.
    settings_.value()->ToyPictures = false;
    page = Open(ScreenCode::ViewToy, "AB12/2");
    EXPECT_FALSE(Has(page, "toyimg://"));
    EXPECT_FALSE(Has(page, "Add Picture"));
}

TEST_F(ToyPictureTest, AFileThatIsNoPictureIsRefusedWithAMessageAndThePictureStays) {
    AddToy("AB12", "Ball");
    Open(ScreenCode::ViewToy, "AB12");
    host.fileToChoose = Photo("ball.jpg", TwoColourJpeg(100, 100));
    Press("Add Picture");
    const std::string picture = ReadBytes(PictureFileOfKey("AB12"));

    // The name ends in .jpg but the content is plain text, so the refusal has to come from looking
    // at the bytes.
    host.fileToChoose = Photo("notes.jpg", "these are notes, not a photo");
    Press("Add Picture");
    // Exactly one box also shows that the first, good picture was added without a message. The
    // check stops the test here because the next one reads the first box.
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0],
              "The picture \"notes.jpg\" cannot be used. This file is not a JPEG picture.");
    EXPECT_EQ(ReadBytes(PictureFileOfKey("AB12")), picture);
    EXPECT_TRUE(Has(Page(), "Click to enlarge"));

    // Cancelling the file dialog changes nothing either.
    host.fileToChoose.clear();
    Press("Add Picture");
    EXPECT_EQ(ReadBytes(PictureFileOfKey("AB12")), picture);
}

TEST_F(ToyPictureTest, ThePicturePageShowsTheWholePictureUnderTheToy) {
    AddToy("AB12", "Ball <b>");
    // Puts the picture in place without the page's button, so that this test depends on showing a
    // picture and not on adding one.
    ApplyPictureToToy(Photo("ball.jpg", TwoColourJpeg(100, 100)), "AB12");
    Open(ScreenCode::ViewToy, "AB12");
    // The click only queues the move to the picture page; FollowQueued carries it out. The toy was
    // typed as AB12, and its link gives the full number AB12/1.
    ASSERT_TRUE(Screen().Click("toyimg://AB12/1"));
    FollowQueued();
    EXPECT_EQ(Screen().ClassName(), "TViewToyImageUI");
    const std::string page = Page();
    EXPECT_TRUE(Has(page, "<title>Image of AB12/1</title>"));
    EXPECT_TRUE(Has(page, "Ball &lt;b&gt;"));
    EXPECT_TRUE(Has(page, "<center><img src=\"/pictures/AB12.jpg\""));
    EXPECT_EQ(Screen().StatusText, "Click [Back] when you have finished viewing the picture");

    EXPECT_TRUE(Has(Open(ScreenCode::ViewToyImage, "ZZ99"), "There is no toy"));
}

TEST_F(ToyPictureTest, DeletePictureAsksThenSendsBothFilesToTheRecycleBin) {
    AddToy("AB12", "Ball");
    ApplyPictureToToy(Photo("ball.jpg", TwoColourJpeg(100, 100)), "AB12");
    Open(ScreenCode::ViewToy, "AB12");

    host.yes = false;
    Press("Delete Picture");
    // The question is asked before anything is touched: with the answer no, the picture file is
    // still there.
    EXPECT_EQ(host.questions.back(), "Are you sure that you want to delete this picture?");
    EXPECT_TRUE(fs::exists(PictureFileOfKey("AB12")));

    host.yes = true;
    Press("Delete Picture");
    EXPECT_FALSE(fs::exists(PictureFileOfKey("AB12")));
    EXPECT_FALSE(fs::exists(ThumbnailFileOfKey("AB12")));
    // The recycle bin is looked for inside the test's own folder, and both the picture and its
    // thumbnail must arrive there under readable names.
    EXPECT_TRUE(fs::exists(folder / "share" / "Trash" / "files" / "AB12.jpg"));
    EXPECT_TRUE(fs::exists(folder / "share" / "Trash" / "files" / "Thumbnail of AB12.png"));
    EXPECT_FALSE(Has(Page(), "Click to enlarge"));

    // Nothing left to delete: the page says so.
    Press("Delete Picture");
    EXPECT_TRUE(Has(Page(), "Cannot find a picture to delete called &quot;&quot;"));
}

TEST_F(ToyPictureTest, DeletingTheToyTakesItsPictureSoTheNumberComesBackWithoutIt) {
    AddToy("AB12", "Ball");
    ApplyPictureToToy(Photo("ball.jpg", TwoColourJpeg(100, 100)), "AB12");
    Open(ScreenCode::ViewToy, "AB12");
    Press("Delete");
    EXPECT_FALSE(Stored("AB12").Exists);
    EXPECT_FALSE(fs::exists(PictureFileOfKey("AB12")));

    // Picture files are found by toy number, so a file left behind would turn up on this new toy
    // with the old number.
    AddToy("AB12", "Another ball");
    EXPECT_FALSE(Has(Open(ScreenCode::ViewToy, "AB12"), "toyimg://"));
}

}  // namespace
}  // namespace playdex::testing
