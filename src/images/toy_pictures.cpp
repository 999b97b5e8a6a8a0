/*
 * Makes a square JPEG and a small PNG thumbnail from a photograph, and moves or removes the two
 * files as toys are renumbered or deleted. Typed numbers and file names are read into a
 * TToyNumber, which PictureKey reduces to the text both paths are built from. The batch functions
 * log a failed file and go on, while ImportPicture and ApplyPictureToToy let the exception reach
 * the caller. The functions that follow a renumbering or deletion rely on CopiesOfToy, so they
 * must run after the toys themselves have changed.
 */
#include "images/toy_pictures.h"

#include <algorithm>
#include <fstream>
#include <set>

#include "base/comma_text.h"
#include "base/file_helpers.h"
#include "base/logging.h"
#include "base/program.h"
#include "base/status.h"
#include "base/text.h"
#include "domain/toy_changes.h"
#include "images/picture_codec.h"

namespace playdex {

namespace fs = std::filesystem;

namespace {

const fs::path& ImagesFolder() {
    return Program().folders.dataImages;
}

// The error_code overload does not throw for a path that cannot be examined; such a path counts as
// no file, and so does a folder.
bool IsFile(const fs::path& file) {
    std::error_code ignored;
    return !file.empty() && fs::is_regular_file(file, ignored);
}

std::string ReadWholeFile(const fs::path& file) {
    try {
        return ReadFileContents(file);
    } catch (const std::exception&) {
        throw EPictureError("Cannot open the file \"" + file.filename().string() + "\"");
    }
}

TBitmap Thumbnail(const TPhoto& photo) {
    TBitmap thumbnail = SquarePicture(photo, ThumbnailSize);
    PaintCornersWhite(thumbnail.get());
    return thumbnail;
}

// A file name such as "ab12-2" read as the toy number "ab12/2".
TToyNumber NumberOfFileName(const std::string& stem) {
    std::string text = stem;
    // Only the first dash becomes a slash: "ab12-2-3" turns into "ab12/2-3", and SetUserText
    // judges the rest. Callers must test Valid() on the result.
    if (std::size_t dash = text.find('-'); dash != std::string::npos) text[dash] = '/';
    TToyNumber number;
    number.SetUserText(text);
    return number;
}

void Step(TApp* progress) {
    if (progress) progress->StepProgressByOne();
}

void CopyPicturesOfKey(const std::string& from, const std::string& to) {
    for (const auto& [source, target] :
         {std::pair{PictureFileOfKey(from), PictureFileOfKey(to)},
          std::pair{ThumbnailFileOfKey(from), ThumbnailFileOfKey(to)}})
        if (IsFile(source)) CopyFileOver(source, target);
}

}  // namespace

// Callers must test for the empty result before building a path, because an empty key would give
// the file name ".jpg".
std::string PictureKey(const TToyNumber& number) {
    if (!number.Valid()) return {};
    return number.CategoryCode() + std::to_string(number.ItemNumber());
}

fs::path PictureFileOfKey(const std::string& key) {
    return ImagesFolder() / (key + ".jpg");
}

fs::path ThumbnailFileOfKey(const std::string& key) {
    return ImagesFolder() / ("Thumbnail of " + key + ".png");
}

fs::path ToyPictureFile(const TToyNumber& number, bool thumbnailPreferred) {
    const std::string key = PictureKey(number);
    // Without an images folder the paths would be relative and looked up in the working directory.
    if (key.empty() || ImagesFolder().empty()) return {};
    if (thumbnailPreferred && IsFile(ThumbnailFileOfKey(key))) return ThumbnailFileOfKey(key);
    // A missing thumbnail falls back to the picture, but a caller that asked for the picture is
    // never given a lone thumbnail.
    if (IsFile(PictureFileOfKey(key))) return PictureFileOfKey(key);
    return {};
}

void ImportPicture(const fs::path& source, const std::string& key) {
    // One decoding serves both results, so the limit is the larger size, PictureSize.
    const TPhoto photo = ReadJpeg(ReadWholeFile(source), PictureSize);
    const std::string picture = EncodeJpeg(SquarePicture(photo, PictureSize).get(), 80);
    const std::string thumbnail = EncodePng(Thumbnail(photo).get());
    fs::create_directories(ImagesFolder());
    ReplaceFileContents(PictureFileOfKey(key), picture, 0644);
    ReplaceFileContents(ThumbnailFileOfKey(key), thumbnail, 0644);
}

void ApplyPictureToToy(const fs::path& source, const std::string& typedNumber) {
    TToyNumber number;
    number.SetUserText(typedNumber);
    if (!number.Valid())
        throw EPictureError("Cannot apply image to toynumber \"" + typedNumber + "\" because " +
                            number.StatusMessage());
    ImportPicture(source, PictureKey(number));
}

std::string ThumbnailsFromFiles(const std::vector<TPictureSource>& files, TApp* progress) {
    std::vector<std::string> made;
    Logger().info("Processing " + std::to_string(files.size()) + " images as thumbnails");
    if (progress) progress->StartProgress(0, static_cast<int>(files.size()));
    for (const TPictureSource& source : files) {
        // Counted before the checks, so a file that is passed over still moves the progress on.
        Step(progress);
        const std::string name = LowerCase(source.name);
        Logger().debug("Processing image: " + name);
        if (!IsFile(source.file)) {
            Logger().warn("Cannot find file " + name);
            continue;
        }
        // The lowered name supplies the extension and the number, so "AB12.JPG" is accepted. The
        // bytes come from source.file, whose own name plays no part.
        const fs::path path(name);
        if (path.extension() != ".jpg") {
            Logger().warn("Images must be JPEG files with extension .jpg - not processing image " +
                          name);
            continue;
        }
        const std::string stem = path.stem().string();
        const TToyNumber number = NumberOfFileName(stem);
        if (!number.Valid()) {
            Logger().warn("Ignoring image " + path.filename().string() + " because the filename \"" +
                          stem + "\" is not a proper stock number: " + number.StatusMessage());
            continue;
        }
        try {
            const std::string key = PictureKey(number);
            ImportPicture(source.file, key);
            // The files ab12-1.jpg and ab12-2.jpg share one key: the later replaces the pictures
            // of the earlier, and the key is listed once. A failed import throws before this line
            // and adds nothing.
            if (std::find(made.begin(), made.end(), key) == made.end()) made.push_back(key);
        } catch (const std::exception& e) {
            Logger().warn("Could not create a thumbnail of file " + name);
            Logger().error(e);
        }
    }
    return "viewThumbnails?stockNumbers=" + CommaText(made);
}

// The 24 bytes are 8 of signature, 4 of length, 4 of name, then the width at 16 and the height at
// 20. The bytes 0, 0, 2, 0 give 2 << 8 = 512. A shorter file fails the read and gives 0 x 0.
// Nothing after the header is examined, so a size does not prove that the picture can be decoded.
std::pair<int, int> PngSize(const fs::path& file) {
    // The signature, then the IHDR chunk: its length, its name, width and height big-endian.
    unsigned char header[24] = {};
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(header), sizeof header) ||
        std::string_view(reinterpret_cast<char*>(header) + 1, 3) != "PNG" ||
        std::string_view(reinterpret_cast<char*>(header) + 12, 4) != "IHDR")
        return {0, 0};
    auto number = [&](int at) {
        return static_cast<int>((header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) |
                                header[at + 3]);
    };
    return {number(16), number(20)};
}

std::vector<std::string> ThumbnailKeys() {
    static const std::string prefix = "Thumbnail of ";
    std::vector<std::string> keys;
    std::error_code ec;
    // A folder that cannot be read ends the loop instead of throwing, so the list is then empty or
    // partial.
    for (fs::directory_iterator it(ImagesFolder(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (StartsWith(name, prefix) && it->path().extension() == ".png" && IsFile(it->path()))
            keys.push_back(Trim(it->path().stem().string().substr(prefix.size())));
    }
    // Folder order is unspecified; this order is by text, so "AB10" comes before "AB9".
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::vector<std::string> ThumbnailKeysAmong(const std::vector<std::string>& texts) {
    std::vector<std::string> keys;
    for (const std::string& text : texts) {
        TToyNumber number;
        number.SetUserText(Trim(text));
        // The text must equal the key made from it: "AB12/2" gives "AB12", differs, and is dropped
        // although the number is valid.
        const std::string key = PictureKey(number);
        if (!key.empty() && key == Trim(text) && IsFile(ThumbnailFileOfKey(key)))
            keys.push_back(key);
    }
    return keys;
}

void RemakeThumbnails(TApp* progress) {
    // The paths are gathered first because the thumbnails are written into the same folder, and an
    // iterator may or may not show entries added while it runs.
    std::vector<fs::path> pictures;
    std::error_code ec;
    for (fs::directory_iterator it(ImagesFolder(), ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".jpg" && IsFile(it->path())) pictures.push_back(it->path());
    std::sort(pictures.begin(), pictures.end());
    if (progress) progress->StartProgress(0, static_cast<int>(pictures.size()));
    for (const fs::path& picture : pictures) {
        const TToyNumber number = NumberOfFileName(picture.stem().string());
        if (!number.Valid()) {
            Logger().info("Not making a new thumbnail of " + picture.string());
            continue;
        }
        const fs::path thumbnail = ThumbnailFileOfKey(PictureKey(number));
        try {
            // The lower limit lets the decoder shrink further: a 512 point picture may come down
            // to 128, but not to 64, which is under 75.
            const TPhoto photo = ReadJpeg(ReadWholeFile(picture), ThumbnailSize);
            ReplaceFileContents(thumbnail, EncodePng(Thumbnail(photo).get()), 0644);
            Logger().info("Made a new thumbnail: " + thumbnail.string());
        } catch (const std::exception& e) {
            Logger().warn("Failed to make " + thumbnail.string());
            Logger().error(e);
        }
        Step(progress);
    }
}

bool RecyclePictures(const std::string& key, fs::path& failed) {
    // Stays true for files that do not exist. It also marks the first failure, so when both files
    // fail `failed` names the picture; without a failure `failed` is left untouched.
    bool recycled = true;
    for (const fs::path& file : {PictureFileOfKey(key), ThumbnailFileOfKey(key)}) {
        if (!IsFile(file) || DeleteToRecycleBin(file)) continue;
        std::error_code ignored;
        fs::remove(file, ignored);
        if (recycled) failed = file;
        recycled = false;
    }
    return recycled;
}

void FollowRenumberedToy(const TToyNumber& from, const TToyNumber& to) {
    const std::string oldKey = PictureKey(from), newKey = PictureKey(to);
    // A change of copy alone, such as AB12/1 to AB12/2, keeps the key, so the files are already in
    // place.
    if (oldKey.empty() || newKey.empty() || oldKey == newKey) return;
    if (!IsFile(PictureFileOfKey(oldKey)) && !IsFile(ThumbnailFileOfKey(oldKey))) return;
    try {
        // The renumbered toy is one of the copies of `to` now; other copies keep their picture.
        const bool othersHaveAPicture = CopiesOfToy(to) > 1 && IsFile(PictureFileOfKey(newKey));
        // Copying comes before recycling, so if it throws, the old files are still there. Moving
        // them would take the picture from other copies left under the old number.
        if (!othersHaveAPicture) CopyPicturesOfKey(oldKey, newKey);
        if (CopiesOfToy(from) == 0) {
            fs::path failed;
            RecyclePictures(oldKey, failed);
        }
    } catch (const std::exception& e) {
        Logger().warn("The picture of " + from.UserText() + " could not follow it to " +
                      to.UserText());
        Logger().error(e);
    }
}

void ForgetPicturesOfDeletedToys(const std::vector<TToyNumber>& numbers) {
    std::set<std::string> done;
    for (const TToyNumber& number : numbers) {
        const std::string key = PictureKey(number);
        // Copies deleted together share a key, which is handled once.
        if (key.empty() || !done.insert(key).second) continue;
        // The try sits inside the loop so that one failure does not keep the remaining keys from
        // being handled.
        try {
            if (CopiesOfToy(number) > 0) continue;
            fs::path failed;
            RecyclePictures(key, failed);
        } catch (const std::exception& e) {
            Logger().warn("The picture of the deleted " + number.UserText() +
                          " could not be removed");
            Logger().error(e);
        }
    }
}

}  // namespace playdex
