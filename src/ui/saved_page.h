#pragma once
// A page saved with its pictures: the toy pictures and thumbnails it shows from the program's
// pictures folder go into one archive beside the page, and the page names them there, so the
// saved copy shows them without the program.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace playdex {

class TServedFolder;

struct TPageWithPictures {
    // The page, its references to the pictures folder made relative to the page's own folder.
    std::string page;
    // Each picture once, in the order the page first shows it: its served name and its file.
    std::vector<std::pair<std::string, std::filesystem::path>> pictures;
};

// Only pictures the folder serves under the names the page gives are taken: a page never names
// a path, and a reference to anything else stays as it was.
TPageWithPictures PageWithPictures(std::string_view html, const TServedFolder& pictures);

// The archive of the page (under `pageName`) and its pictures (under their served names).
std::string PageWithPicturesArchive(const TPageWithPictures& saved, const std::string& pageName);

}  // namespace playdex
