/*
 * Formats moments in the computer's local time zone; NowText applies a fixed format to the present
 * moment.
 */
#include "base/local_time.h"

namespace playdex {

std::string LocalTimeText(std::time_t moment, const char* format) {
    std::tm local{};
    localtime_r(&moment, &local);
    char text[64];
    // strftime returns 0 when the text does not fit in 64 bytes, which gives an empty string.
    const std::size_t length = std::strftime(text, sizeof text, format, &local);
    return std::string(text, length);
}

std::string NowText() {
    return LocalTimeText(std::time(nullptr), "%d/%m/%Y %H:%M:%S");
}

}  // namespace playdex
