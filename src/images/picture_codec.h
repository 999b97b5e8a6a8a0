#pragma once
// Reading JPEG photographs and making the two files a toy's picture is kept in: a square JPEG and
// a small square PNG. Bitmaps are Cairo image surfaces of 24-bit colour. Nothing here knows of
// toys or folders.
#include <memory>
#include <string>
#include <string_view>

#include "base/exceptions.h"

typedef struct _cairo_surface cairo_surface_t;

namespace playdex {

// A file that cannot be used as a picture; the text says why, for the person who chose it.
class EPictureError : public ENestedException {
  public:
    using ENestedException::ENestedException;
    std::string ClassName() const override { return "EPictureError"; }
};

// Photographs of up to this many points are read; larger ones are refused before decoding.
constexpr long long MaxPicturePoints = 50'000'000;

struct TSurfaceRelease {
    void operator()(cairo_surface_t* surface) const;
};
using TBitmap = std::unique_ptr<cairo_surface_t, TSurfaceRelease>;

// A photograph as read from a JPEG file, the right way up is still to be made (`orientation`,
// the EXIF value 1 to 8; 1 when the file has none).
struct TPhoto {
    TBitmap bitmap;
    int orientation = 1;
};

// Reads the JPEG bytes. Decoding may shrink the photograph by a power of two, never below
// `shortestUseful` points on its longer side. EPictureError for bytes that are no JPEG, a file
// that is damaged or cut short, or a photograph of more than MaxPicturePoints points.
TPhoto ReadJpeg(std::string_view bytes, int shortestUseful);

// The photograph turned the right way up, made square by white margins on its shorter sides
// (centred, whole points) and scaled smoothly to `size` x `size`.
TBitmap SquarePicture(const TPhoto& photo, int size);

// Paints white the corner point, its two neighbours along each edge and the point diagonally
// inside it, at the four corners: the small rounding of a thumbnail.
void PaintCornersWhite(cairo_surface_t* bitmap);

// The bitmap as a 24-bit JPEG of the given quality, and as a 24-bit PNG.
std::string EncodeJpeg(cairo_surface_t* bitmap, int quality);
std::string EncodePng(cairo_surface_t* bitmap);

int BitmapWidth(cairo_surface_t* bitmap);
int BitmapHeight(cairo_surface_t* bitmap);
// The colour of one point as 0xRRGGBB.
unsigned PointColour(cairo_surface_t* bitmap, int x, int y);

}  // namespace playdex
