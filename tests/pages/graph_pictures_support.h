#pragma once
// Reading the PNG pictures the graph pages answer, point by point.
#include <cairo.h>

#include <cstring>
#include <string>

#include "images/picture_codec.h"

namespace playdex::testing {

inline TBitmap DecodePng(const std::string& bytes) {
    struct TReader {
        const std::string& bytes;
        std::size_t at = 0;
    } reader{bytes};
    auto read = [](void* closure, unsigned char* data, unsigned int length) {
        auto* r = static_cast<TReader*>(closure);
        if (r->bytes.size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
        std::memcpy(data, r->bytes.data() + r->at, length);
        r->at += length;
        return CAIRO_STATUS_SUCCESS;
    };
    return TBitmap(cairo_image_surface_create_from_png_stream(read, &reader));
}

inline bool IsPicture(const TBitmap& picture) {
    return cairo_surface_status(picture.get()) == CAIRO_STATUS_SUCCESS;
}

// How many points of the picture have the colour (0xRRGGBB).
inline int PointsOfColour(const TBitmap& picture, unsigned colour) {
    int count = 0;
    for (int y = 0; y < BitmapHeight(picture.get()); ++y)
        for (int x = 0; x < BitmapWidth(picture.get()); ++x)
            if (PointColour(picture.get(), x, y) == colour) ++count;
    return count;
}

}  // namespace playdex::testing
