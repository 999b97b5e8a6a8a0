#pragma once
// A toy's picture and its thumbnail, kept in the data images folder under the toy's picture key:
// its category and number without the copy ("AB12" for AB12/1 and AB12/2), so every copy of a
// toy shows the one picture. The picture is "AB12.jpg" (512 x 512), the thumbnail
// "Thumbnail of AB12.png" (75 x 75).
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "domain/toy_number.h"

namespace playdex {

class TApp;

constexpr int PictureSize = 512;
constexpr int ThumbnailSize = 75;

// "AB12"; empty for a number that is not valid.
std::string PictureKey(const TToyNumber& number);
std::filesystem::path PictureFileOfKey(const std::string& key);
std::filesystem::path ThumbnailFileOfKey(const std::string& key);

// The thumbnail when it is preferred and exists, else the picture when it exists, else empty.
std::filesystem::path ToyPictureFile(const TToyNumber& number, bool thumbnailPreferred);

// Makes the picture and the thumbnail of the key from a JPEG file. Both are made before either
// is written, each under a temporary name renamed into place, so a file that cannot be used
// leaves the pictures there were. EPictureError says why a file cannot be used.
void ImportPicture(const std::filesystem::path& source, const std::string& key);

// Imports the file as the picture of the typed toy number; EPictureError when the number is not
// valid.
void ApplyPictureToToy(const std::filesystem::path& source, const std::string& typedNumber);

// A file dropped on the window: where it was saved, and the name the person knows it by.
struct TPictureSource {
    std::filesystem::path file;
    std::string name;
};

// Makes the pictures of the JPEG files named after toy numbers ("ab12.jpg", "ab12-2.jpg" for
// AB12/2); other files are logged and passed over. The address of the page that shows the
// thumbnails made. `progress` may be null.
std::string ThumbnailsFromFiles(const std::vector<TPictureSource>& files, TApp* progress);

// The width and height a PNG file gives in its header; 0 x 0 for a file that is not a PNG.
std::pair<int, int> PngSize(const std::filesystem::path& file);

// The keys of every thumbnail in the data images folder, sorted.
std::vector<std::string> ThumbnailKeys();
// Those of the texts (trimmed) that are picture keys with a thumbnail, in their order: texts
// from a request never become file names unless they are keys.
std::vector<std::string> ThumbnailKeysAmong(const std::vector<std::string>& texts);

// Makes every thumbnail again from the pictures of the data images folder. `progress` may be
// null.
void RemakeThumbnails(TApp* progress);

// Sends the picture of the key, then its thumbnail, to the recycle bin; false when a file could
// not be sent there and was deleted instead, `failed` naming it.
bool RecyclePictures(const std::string& key, std::filesystem::path& failed);

// After a toy left the number `from` for `to`: the picture goes with it. It stays under `from`
// too while another copy of `from` is left, and replaces the picture of `to` only when no other
// toy has that picture already. Failures are logged: the toy has its new number whatever happens
// to its picture.
void FollowRenumberedToy(const TToyNumber& from, const TToyNumber& to);

// After toys were deleted: the pictures of the numbers that no toy has any more go to the
// recycle bin, so a number used again never shows an old picture. Failures are logged.
void ForgetPicturesOfDeletedToys(const std::vector<TToyNumber>& numbers);

}  // namespace playdex
