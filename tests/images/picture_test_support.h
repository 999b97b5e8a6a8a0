#pragma once
// Pictures for tests: real JPEG files made on the spot, and a data images folder (with a recycle
// bin of its own) in Program() for as long as the test needs it.
#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>

#include "base/program.h"
#include "images/picture_codec.h"
#include "images/toy_pictures.h"

namespace playdex::testing {

// A photograph whose left half is red and right half blue.
inline std::string TwoColourJpeg(int width, int height) {
    TBitmap bitmap(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    cairo_t* cr = cairo_create(bitmap.get());
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_rectangle(cr, 0, 0, width / 2.0, height);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_rectangle(cr, width / 2.0, 0, width / 2.0, height);
    cairo_fill(cr);
    cairo_destroy(cr);
    return EncodeJpeg(bitmap.get(), 95);
}

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Program()'s home and data images folders inside `root`, and the desktop's recycle bin in
// root/share, for the life of the object.
class TPictureFolders {
  public:
    explicit TPictureFolders(const std::filesystem::path& root) : saved_(Program().folders) {
        Program().folders.home = root / "home";
        Program().folders.dataImages = root / "images";
        if (const char* dataHome = std::getenv("XDG_DATA_HOME")) savedDataHome_ = dataHome;
        setenv("XDG_DATA_HOME", (root / "share").c_str(), 1);
    }
    ~TPictureFolders() {
        Program().folders = saved_;
        if (savedDataHome_)
            setenv("XDG_DATA_HOME", savedDataHome_->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }
    TPictureFolders(const TPictureFolders&) = delete;
    TPictureFolders& operator=(const TPictureFolders&) = delete;

  private:
    TFolders saved_;
    std::optional<std::string> savedDataHome_;
};

// Pictures and thumbnails of the keys, made from one photograph written into `folder`.
inline void MakePictures(const std::filesystem::path& folder,
                         std::initializer_list<const char*> keys) {
    const std::filesystem::path photo = folder / "photo.jpg";
    std::ofstream(photo, std::ios::binary) << TwoColourJpeg(80, 60);
    for (const char* key : keys) ImportPicture(photo, key);
}

}  // namespace playdex::testing
