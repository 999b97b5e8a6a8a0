// Toy pictures made from real JPEG files into a real images folder: sizes, margins, the way up,
// the thumbnail's corners, files refused without harm, dropped files, and pictures that follow
// their toys when they are renumbered or deleted.
#include <gtest/gtest.h>

#include <cairo.h>

#include <fstream>
#include <optional>

#include "domain/domain_test_support.h"
#include "base/program.h"
#include "images/picture_codec.h"
#include "images/toy_pictures.h"
#include "images/picture_test_support.h"

namespace playdex::testing {
namespace {

namespace fs = std::filesystem;

constexpr unsigned Red = 0xFF0000, Blue = 0x0000FF, White = 0xFFFFFF;

// The JPEG with an EXIF block that gives its orientation, as a camera writes it.
std::string WithOrientation(const std::string& jpeg, int orientation) {
    const std::string tiff = std::string("II*\0\x08\0\0\0", 8) +  // little-endian, IFD0 at 8
                             std::string("\x01\0", 2) +              // one entry
                             std::string("\x12\x01\x03\0\x01\0\0\0", 8) +
                             std::string(1, static_cast<char>(orientation)) +
                             std::string("\0\0\0", 3) + std::string("\0\0\0\0", 4);
    const std::string body = std::string("Exif\0\0", 6) + tiff;
    const std::size_t length = body.size() + 2;
    const std::string app1 = std::string("\xFF\xE1", 2) + static_cast<char>(length >> 8) +
                             static_cast<char>(length & 0xFF) + body;
    return jpeg.substr(0, 2) + app1 + jpeg.substr(2);
}

// The JPEG with its frame header claiming another size.
std::string ClaimingSize(std::string jpeg, int width, int height) {
    const std::size_t frame = jpeg.find("\xFF\xC0");
    EXPECT_NE(frame, std::string::npos);
    jpeg[frame + 5] = static_cast<char>(height >> 8);
    jpeg[frame + 6] = static_cast<char>(height & 0xFF);
    jpeg[frame + 7] = static_cast<char>(width >> 8);
    jpeg[frame + 8] = static_cast<char>(width & 0xFF);
    return jpeg;
}

bool Near(unsigned colour, unsigned expected) {
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((colour >> shift) & 0xFF) -
                     static_cast<int>((expected >> shift) & 0xFF)) > 40)
            return false;
    return true;
}

class ToyPictures : public DomainDatabaseTest {
  protected:
    void SetUp() override {
        DomainDatabaseTest::SetUp();
        folders_.emplace(folder.Path());
    }
    void TearDown() override {
        folders_.reset();
        DomainDatabaseTest::TearDown();
    }

    fs::path Write(const std::string& name, const std::string& bytes) {
        const fs::path file = folder / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    static TPhoto ReadPicture(const std::string& key) {
        return ReadJpeg(ReadBytes(PictureFileOfKey(key)), PictureSize);
    }

    static TBitmap ReadThumbnail(const std::string& key) {
        return TBitmap(cairo_image_surface_create_from_png(ThumbnailFileOfKey(key).c_str()));
    }

    TToyNumber Number(const std::string& typed) {
        TToyNumber number;
        number.SetUserText(typed);
        return number;
    }

  private:
    std::optional<TPictureFolders> folders_;
};

TEST_F(ToyPictures, ALandscapePhotoBecomesASquarePictureWithWhiteMarginsAboveAndBelow) {
    ImportPicture(Write("photo.jpg", TwoColourJpeg(400, 300)), "AB12");
    const TPhoto picture = ReadPicture("AB12");
    cairo_surface_t* bitmap = picture.bitmap.get();
    ASSERT_EQ(BitmapWidth(bitmap), 512);
    ASSERT_EQ(BitmapHeight(bitmap), 512);
    // 400 x 300 is made 400 x 400 with 50 points above and below: 64 of 512 after scaling.
    EXPECT_TRUE(Near(PointColour(bitmap, 256, 20), White));
    EXPECT_TRUE(Near(PointColour(bitmap, 256, 492), White));
    EXPECT_TRUE(Near(PointColour(bitmap, 100, 80), Red));
    EXPECT_TRUE(Near(PointColour(bitmap, 412, 430), Blue));
}

TEST_F(ToyPictures, TheThumbnailIsA24BitPngOf75PointsWithWhiteCorners) {
    // A photo filling its square, so that nothing but the rounding makes the corners white.
    ImportPicture(Write("photo.jpg", TwoColourJpeg(300, 300)), "AB12");
    const std::string png = ReadBytes(ThumbnailFileOfKey("AB12"));
    ASSERT_GT(png.size(), 26u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(png[24], 8) << "bits per sample";
    EXPECT_EQ(png[25], 2) << "colour type: RGB without alpha";
    TBitmap thumbnail = ReadThumbnail("AB12");
    ASSERT_EQ(BitmapWidth(thumbnail.get()), 75);
    ASSERT_EQ(BitmapHeight(thumbnail.get()), 75);
    for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}, {1, 1}}) {
        EXPECT_EQ(PointColour(thumbnail.get(), x, y), White) << x << "," << y;
        EXPECT_EQ(PointColour(thumbnail.get(), 74 - x, y), White) << x << "," << y;
        EXPECT_EQ(PointColour(thumbnail.get(), x, 74 - y), White) << x << "," << y;
        EXPECT_EQ(PointColour(thumbnail.get(), 74 - x, 74 - y), White) << x << "," << y;
    }
    EXPECT_TRUE(Near(PointColour(thumbnail.get(), 3, 0), Red));
    EXPECT_TRUE(Near(PointColour(thumbnail.get(), 2, 2), Red));
    EXPECT_TRUE(Near(PointColour(thumbnail.get(), 71, 74), Blue));
}

TEST_F(ToyPictures, APhotoIsTurnedTheWayItsExifOrientationSays) {
    // The stored photo is 400 x 300, red on the left; where the red half shows once upright.
    struct Case {
        int orientation;
        int redX, redY, blueX, blueY, marginX, marginY;
    };
    const Case cases[] = {
        {1, 100, 256, 412, 256, 256, 20},  // as stored: margins above and below
        {3, 412, 256, 100, 256, 256, 20},  // upside down: red on the right
        {6, 256, 100, 256, 412, 20, 256},  // a quarter right: red at the top, margins at the sides
        {8, 256, 412, 256, 100, 20, 256},  // a quarter left: red at the bottom
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        ImportPicture(Write("photo.jpg", WithOrientation(TwoColourJpeg(400, 300), c.orientation)),
                      "AB12");
        const TPhoto picture = ReadPicture("AB12");
        cairo_surface_t* bitmap = picture.bitmap.get();
        EXPECT_TRUE(Near(PointColour(bitmap, c.redX, c.redY), Red));
        EXPECT_TRUE(Near(PointColour(bitmap, c.blueX, c.blueY), Blue));
        EXPECT_TRUE(Near(PointColour(bitmap, c.marginX, c.marginY), White));
    }
}

TEST_F(ToyPictures, AFileThatCannotBeUsedIsRefusedAndTheCurrentPictureStays) {
    ImportPicture(Write("good.jpg", TwoColourJpeg(200, 200)), "AB12");
    const std::string picture = ReadBytes(PictureFileOfKey("AB12"));
    const std::string thumbnail = ReadBytes(ThumbnailFileOfKey("AB12"));
    const std::string jpeg = TwoColourJpeg(400, 300);
    const std::pair<std::string, std::string> cases[] = {
        {"This file is not a JPEG picture", "GIF89a not a photo at all"},
        {"This file is not a JPEG picture", ""},
        {"This JPEG picture is damaged or cut short", jpeg.substr(0, jpeg.size() / 2)},
        {"This picture is too large: 9000 x 9000 points. Pictures of up to 50 million points can "
         "be used",
         ClaimingSize(jpeg, 9000, 9000)},
    };
    for (const auto& [message, bytes] : cases) {
        SCOPED_TRACE(message);
        try {
            ImportPicture(Write("bad.jpg", bytes), "AB12");
            ADD_FAILURE() << "accepted";
        } catch (const EPictureError& e) {
            EXPECT_EQ(e.Text().substr(0, message.size()), message);
        }
        EXPECT_EQ(ReadBytes(PictureFileOfKey("AB12")), picture);
        EXPECT_EQ(ReadBytes(ThumbnailFileOfKey("AB12")), thumbnail);
    }
    // A file that is gone by the time it is read.
    try {
        ImportPicture(Program().folders.dataImages / "gone.jpg", "AB12");
        ADD_FAILURE() << "accepted a missing file";
    } catch (const EPictureError& e) {
        EXPECT_EQ(e.Text(), "Cannot open the file \"gone.jpg\"");
    }
    EXPECT_EQ(ReadBytes(PictureFileOfKey("AB12")), picture);
    // Nothing half-written is left beside them.
    EXPECT_EQ(std::distance(fs::directory_iterator(Program().folders.dataImages),
                            fs::directory_iterator()),
              2);
}

TEST_F(ToyPictures, ATypedNumberThatIsNoToyNumberIsRefused) {
    const fs::path photo = Write("photo.jpg", TwoColourJpeg(100, 100));
    try {
        ApplyPictureToToy(photo, "12");
        ADD_FAILURE() << "accepted";
    } catch (const EPictureError& e) {
        EXPECT_EQ(e.Text().rfind("Cannot apply image to toynumber \"12\" because ", 0),
                  0u)
            << e.what();
    }
    ApplyPictureToToy(photo, "ab12/3");
    EXPECT_EQ(ToyPictureFile(Number("AB12/1"), true), ThumbnailFileOfKey("AB12"))
        << "copies share one picture";
    EXPECT_EQ(ToyPictureFile(Number("AB12"), false), PictureFileOfKey("AB12"));
    EXPECT_EQ(ToyPictureFile(Number("AB13"), true), fs::path());
}

TEST_F(ToyPictures, DroppedFilesNamedAfterToysBecomePicturesAndTheRestIsPassedOver) {
    const std::string jpeg = TwoColourJpeg(120, 90);
    const std::vector<TPictureSource> files = {
        {Write("upload1", jpeg), "AB12.JPG"},
        {Write("upload2", jpeg), "photo.gif"},
        {Write("upload3", jpeg), "holiday.jpg"},
        {folder / "missing", "ab14.jpg"},
        {Write("upload4", jpeg), "cd7-2.jpg"},
        {Write("upload5", "not a photo"), "ab15.jpg"},
    };
    EXPECT_EQ(ThumbnailsFromFiles(files, nullptr), "viewThumbnails?stockNumbers=AB12,CD7");
    EXPECT_EQ(ThumbnailKeys(), (std::vector<std::string>{"AB12", "CD7"}));
    TBitmap thumbnail = ReadThumbnail("CD7");
    EXPECT_EQ(BitmapWidth(thumbnail.get()), ThumbnailSize);
}

TEST_F(ToyPictures, RemakeMakesEveryThumbnailAgainFromThePictures) {
    ImportPicture(Write("photo.jpg", TwoColourJpeg(300, 200)), "AB12");
    ImportPicture(Write("photo.jpg", TwoColourJpeg(300, 200)), "CD7");
    fs::remove(ThumbnailFileOfKey("AB12"));
    std::ofstream(ThumbnailFileOfKey("CD7")) << "spoilt";
    Write("images/notes.jpg", "not a toy's picture");
    RemakeThumbnails(nullptr);
    for (const std::string key : {"AB12", "CD7"}) {
        TBitmap thumbnail = ReadThumbnail(key);
        ASSERT_EQ(cairo_surface_status(thumbnail.get()), CAIRO_STATUS_SUCCESS) << key;
        EXPECT_EQ(BitmapWidth(thumbnail.get()), ThumbnailSize);
        EXPECT_EQ(PointColour(thumbnail.get(), 0, 0), White);
    }
    EXPECT_EQ(ThumbnailKeys(), (std::vector<std::string>{"AB12", "CD7"}));
}

TEST_F(ToyPictures, ThePictureFollowsARenumberedToyAndGoesWithTheLastCopy) {
    AddToy("AB 0012/01", "Base", 0);
    AddToy("CD 0005/01", "Base", 0);  // the toy renumbered below, already under its new number
    ImportPicture(Write("photo.jpg", TwoColourJpeg(100, 100)), "AB12");

    // Another copy of AB12 is left: the picture is copied, not moved.
    AddToy("AB 0012/02", "Base", 0);
    FollowRenumberedToy(Number("AB12/3"), Number("CD5/1"));
    EXPECT_TRUE(fs::exists(PictureFileOfKey("CD5")));
    EXPECT_TRUE(fs::exists(PictureFileOfKey("AB12")));

    // The last copies of AB12 are deleted: nothing of AB12 is shown if the number comes back.
    ExecSQL("DELETE FROM Toys WHERE ToyNum LIKE 'AB 0012/%'");
    ForgetPicturesOfDeletedToys({Number("AB12/1"), Number("AB12/2")});
    EXPECT_EQ(ToyPictureFile(Number("AB12"), true), fs::path());
    EXPECT_FALSE(fs::exists(ThumbnailFileOfKey("AB12")));
    EXPECT_TRUE(fs::exists(ThumbnailFileOfKey("CD5")));
    // They went to the recycle bin, not away.
    EXPECT_TRUE(fs::exists(folder / "share" / "Trash" / "files" / "AB12.jpg"));

    // A toy renumbered onto a number whose copies have a picture keeps theirs.
    AddToy("EF 0001/01", "Base", 0);
    AddToy("EF 0001/02", "Base", 0);
    ImportPicture(Write("other.jpg", TwoColourJpeg(60, 60)), "EF1");
    const std::string theirs = ReadBytes(PictureFileOfKey("EF1"));
    FollowRenumberedToy(Number("CD5/1"), Number("EF1/2"));
    EXPECT_EQ(ReadBytes(PictureFileOfKey("EF1")), theirs);
    EXPECT_TRUE(fs::exists(PictureFileOfKey("CD5"))) << "CD5/1 is still a toy";
}

}  // namespace
}  // namespace playdex::testing
