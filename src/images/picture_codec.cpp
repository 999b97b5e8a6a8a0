/*
 * Decodes JPEG bytes into a Cairo bitmap through TurboJPEG, draws it upright in the middle of a
 * white square, and encodes bitmaps as JPEG or PNG. The EXIF orientation travels beside the points
 * in TPhoto and is applied when SquarePicture draws, so a bitmap straight from ReadJpeg may still
 * lie on its side. Code that reaches into point memory flushes the surface first, and marks it
 * dirty after writing, because Cairo may hold pending drawing or cached copies.
 */
#include "images/picture_codec.h"

#include <cairo.h>
#include <libexif/exif-data.h>
#include <turbojpeg.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace playdex {

void TSurfaceRelease::operator()(cairo_surface_t* surface) const {
    cairo_surface_destroy(surface);
}

namespace {

// Cairo keeps a 24-bit point as a native-endian 32-bit word 0x00RRGGBB.
constexpr int NativePixelFormat = std::endian::native == std::endian::little ? TJPF_BGRX : TJPF_XRGB;

// Owns one TurboJPEG handle, so that it is released when an exception leaves the function. Two
// copies would destroy the same handle twice.
struct TJpegHandle {
    tjhandle handle;
    explicit TJpegHandle(tjhandle h) : handle(h) {
        if (!handle) throw EPictureError("The JPEG library cannot be started");
    }
    ~TJpegHandle() { tjDestroy(handle); }
    TJpegHandle(const TJpegHandle&) = delete;
    TJpegHandle& operator=(const TJpegHandle&) = delete;
};

TBitmap NewBitmap(int width, int height) {
    TBitmap bitmap(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    // Cairo reports a failed creation through the status of the surface it returns, not through a
    // null pointer.
    if (cairo_surface_status(bitmap.get()) != CAIRO_STATUS_SUCCESS)
        throw EPictureError("There is not enough memory for a picture of " +
                            std::to_string(width) + " x " + std::to_string(height) + " points");
    return bitmap;
}

// The EXIF orientation of the file, 1 (as stored) when it has none or an unknown one.
int ExifOrientation(std::string_view bytes) {
    ExifData* data = exif_data_new_from_data(reinterpret_cast<const unsigned char*>(bytes.data()),
                                             static_cast<unsigned>(bytes.size()));
    if (!data) return 1;
    int orientation = 1;
    // IFD 0 describes the main image. The value follows the byte order the file declares, and the
    // entry belongs to `data`, so it is read before the unref.
    if (ExifEntry* entry = exif_content_get_entry(data->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
        entry && entry->format == EXIF_FORMAT_SHORT && entry->components >= 1 && entry->data)
        orientation = exif_get_short(entry->data, exif_data_get_byte_order(data));
    exif_data_unref(data);
    return orientation >= 1 && orientation <= 8 ? orientation : 1;
}

// The largest shrinking the decoder offers that keeps the longer side at `useful` points or more.
tjscalingfactor DecodeScale(int width, int height, int useful) {
    // Starting from 1/1 means full size when no factor qualifies. For 4000 x 3000 and `useful`
    // 512, a factor of 1/8 gives 500 and is refused, while 1/4 gives 1000 and beats 1/2 with 2000.
    tjscalingfactor best{1, 1};
    int count = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&count);
    const int longer = std::max(width, height);
    for (int i = 0; factors && i < count; ++i) {
        const tjscalingfactor f = factors[i];
        if (f.num > f.denom) continue;
        const int scaled = TJSCALED(longer, f);
        if (scaled >= useful && scaled < TJSCALED(longer, best)) best = f;
    }
    return best;
}

// The transformation that draws a stored photograph of w x h points the right way up, as the
// EXIF orientation asks; its result is h x w points for the turned orientations 5 to 8.
cairo_matrix_t Upright(int orientation, double w, double h) {
    cairo_matrix_t m;
    // The arguments are xx, yx, xy, yy, x0, y0, giving x' = xx*x + xy*y + x0 and y' = yx*x + yy*y
    // + y0. Orientation 6 with 400 x 300 stored points maps (x, y) to (300 - y, x), so the stored
    // top-left corner lands top right.
    switch (orientation) {
        case 2: cairo_matrix_init(&m, -1, 0, 0, 1, w, 0); break;    // mirrored
        case 3: cairo_matrix_init(&m, -1, 0, 0, -1, w, h); break;   // upside down
        case 4: cairo_matrix_init(&m, 1, 0, 0, -1, 0, h); break;    // mirrored upside down
        case 5: cairo_matrix_init(&m, 0, 1, 1, 0, 0, 0); break;     // mirrored on the diagonal
        case 6: cairo_matrix_init(&m, 0, 1, -1, 0, h, 0); break;    // turned a quarter right
        case 7: cairo_matrix_init(&m, 0, -1, -1, 0, h, w); break;   // mirrored the other way
        case 8: cairo_matrix_init(&m, 0, -1, 1, 0, 0, w); break;    // turned a quarter left
        default: cairo_matrix_init_identity(&m); break;
    }
    return m;
}

// Cairo hands over the PNG in pieces; `closure` is the string EncodePng passed in.
cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

TPhoto ReadJpeg(std::string_view bytes, int shortestUseful) {
    TJpegHandle decoder(tjInitDecompress());
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    int width = 0, height = 0, subsampling = 0, colourSpace = 0;
    if (bytes.empty() || tjDecompressHeader3(decoder.handle, data, bytes.size(), &width, &height,
                                             &subsampling, &colourSpace) != 0)
        throw EPictureError("This file is not a JPEG picture");
    // The product is formed in 64 bits, since 65535 x 65535 would overflow a 32-bit int. The limit
    // counts the points as stored, before any shrinking.
    if (static_cast<long long>(width) * height > MaxPicturePoints)
        throw EPictureError("This picture is too large: " + std::to_string(width) + " x " +
                            std::to_string(height) + " points. Pictures of up to " +
                            std::to_string(MaxPicturePoints / 1'000'000) +
                            " million points can be used");
    const tjscalingfactor scale = DecodeScale(width, height, shortestUseful);
    // tjDecompress2 is given no factor and infers one from the size asked for, so w and h must be
    // rounded as the library rounds, which TJSCALED does.
    const int w = TJSCALED(width, scale), h = TJSCALED(height, scale);
    TPhoto photo{NewBitmap(w, h), ExifOrientation(bytes)};
    cairo_surface_flush(photo.bitmap.get());
    unsigned char* points = cairo_image_surface_get_data(photo.bitmap.get());
    const int stride = cairo_image_surface_get_stride(photo.bitmap.get());
    // The flag stops decoding at the first warning instead of carrying on through damaged data.
    if (tjDecompress2(decoder.handle, data, bytes.size(), points, w, stride, h, NativePixelFormat,
                      TJFLAG_STOPONWARNING) != 0) {
        if (tjGetErrorCode(decoder.handle) == TJERR_WARNING)
            throw EPictureError("This JPEG picture is damaged or cut short (" +
                                std::string(tjGetErrorStr2(decoder.handle)) + ")");
        throw EPictureError("This JPEG picture cannot be read (" +
                            std::string(tjGetErrorStr2(decoder.handle)) + ")");
    }
    cairo_surface_mark_dirty(photo.bitmap.get());
    return photo;
}

TBitmap SquarePicture(const TPhoto& photo, int size) {
    const int w = BitmapWidth(photo.bitmap.get()), h = BitmapHeight(photo.bitmap.get());
    const bool turned = photo.orientation >= 5;
    const int uprightWidth = turned ? h : w, uprightHeight = turned ? w : h;
    const int side = std::max(uprightWidth, uprightHeight);
    TBitmap square = NewBitmap(size, size);
    cairo_t* cr = cairo_create(square.get());
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // Cairo applies the transformation added last to a point first: upright, then margin, then
    // scale. With 400 x 300 stored points, orientation 6 and `size` 75, the scale is 0.1875 and
    // the left margin 50, so (0, 0) goes to (300, 0), (350, 0) and about (65.6, 0).
    cairo_scale(cr, static_cast<double>(size) / side, static_cast<double>(size) / side);
    cairo_translate(cr, (side - uprightWidth) / 2, (side - uprightHeight) / 2);
    const cairo_matrix_t upright = Upright(photo.orientation, w, h);
    cairo_transform(cr, &upright);
    cairo_set_source_surface(cr, photo.bitmap.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    // PAD repeats the edge points where the filter samples beyond the photograph; otherwise the
    // white ground would mix into its border. A padded source has no end, so the rectangle
    // confines the drawing.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    // A Cairo context keeps its first error, so one check here covers the drawing calls above.
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status != CAIRO_STATUS_SUCCESS)
        throw EPictureError(std::string("The picture cannot be drawn: ") +
                            cairo_status_to_string(status));
    return square;
}

void PaintCornersWhite(cairo_surface_t* bitmap) {
    cairo_surface_flush(bitmap);
    const int w = BitmapWidth(bitmap), h = BitmapHeight(bitmap);
    unsigned char* data = cairo_image_surface_get_data(bitmap);
    const int stride = cairo_image_surface_get_stride(bitmap);
    // The top-left pattern; the other corners mirror it.
    static constexpr int pattern[][2] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}, {1, 1}};
    for (const auto& [px, py] : pattern)
        for (const bool right : {false, true})
            for (const bool bottom : {false, true}) {
                const int x = right ? w - 1 - px : px, y = bottom ? h - 1 - py : py;
                // For a width of 75, offset 2 on the right is 72. In a bitmap narrower than three
                // points some offsets fall outside and are passed over.
                if (x < 0 || y < 0 || x >= w || y >= h) continue;
                const std::uint32_t white = 0x00FFFFFF;
                std::memcpy(data + y * stride + x * 4, &white, sizeof white);
            }
    cairo_surface_mark_dirty(bitmap);
}

std::string EncodeJpeg(cairo_surface_t* bitmap, int quality) {
    cairo_surface_flush(bitmap);
    TJpegHandle encoder(tjInitCompress());
    // With a null buffer the library allocates the output itself, so it must go back through
    // tjFree, on failure as well as after the copy.
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    if (tjCompress2(encoder.handle, cairo_image_surface_get_data(bitmap), BitmapWidth(bitmap),
                    cairo_image_surface_get_stride(bitmap), BitmapHeight(bitmap),
                    NativePixelFormat, &jpeg, &size, TJSAMP_420, quality, 0) != 0) {
        tjFree(jpeg);
        throw EPictureError("The picture cannot be saved as a JPEG (" +
                            std::string(tjGetErrorStr2(encoder.handle)) + ")");
    }
    std::string bytes(reinterpret_cast<const char*>(jpeg), size);
    tjFree(jpeg);
    return bytes;
}

std::string EncodePng(cairo_surface_t* bitmap) {
    std::string bytes;
    const cairo_status_t status = cairo_surface_write_to_png_stream(bitmap, AppendToString, &bytes);
    if (status != CAIRO_STATUS_SUCCESS)
        throw EPictureError(std::string("The picture cannot be saved as a PNG: ") +
                            cairo_status_to_string(status));
    return bytes;
}

int BitmapWidth(cairo_surface_t* bitmap) {
    return cairo_image_surface_get_width(bitmap);
}

int BitmapHeight(cairo_surface_t* bitmap) {
    return cairo_image_surface_get_height(bitmap);
}

unsigned PointColour(cairo_surface_t* bitmap, int x, int y) {
    cairo_surface_flush(bitmap);
    std::uint32_t point = 0;
    // x and y must lie inside the bitmap. With a stride of 300, point (3, 2) is at byte 612. The
    // mask drops the unused top byte.
    std::memcpy(&point,
                cairo_image_surface_get_data(bitmap) + y * cairo_image_surface_get_stride(bitmap) +
                    x * 4,
                sizeof point);
    return point & 0x00FFFFFF;
}

}  // namespace playdex
