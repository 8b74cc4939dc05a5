// png_file.cpp: 8-bit RGB PNG files through libpng's simplified API.
#include "display/png_file.h"

#include <png.h>

#include <cstring>
#include <vector>

namespace display {

// Converts between gdi::Surface and PNG files, both ways through a tightly packed buffer of three
// bytes a pixel, rows from top to bottom. A pixel holds red in bits 16 to 23, green in 8 to 15 and
// blue in 0 to 7, so 0x102030 is written as the bytes 10 20 30 and reads back the same. Higher
// bits are not stored and come back as zero.
bool savePng(const gdi::Surface& surface, const std::string& path) {
    if (surface.width <= 0 || surface.height <= 0) return false;
    std::vector<png_byte> rgb(static_cast<size_t>(surface.width) * surface.height * 3);
    size_t i = 0;
    for (int y = 0; y < surface.height; ++y) {
        for (int x = 0; x < surface.width; ++x) {
            const gdi::Pixel p = surface.at(x, y);
            rgb[i++] = static_cast<png_byte>(p >> 16);
            rgb[i++] = static_cast<png_byte>(p >> 8);
            rgb[i++] = static_cast<png_byte>(p);
        }
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(surface.width);
    image.height = static_cast<png_uint_32>(surface.height);
    image.format = PNG_FORMAT_RGB;
    const int ok = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr);
    png_image_free(&image);
    return ok != 0;
}

bool loadPng(const std::string& path, gdi::Surface& surface) {
    surface = gdi::Surface();
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // Beginning the read sets format to the file's own, so this must come after it; PNG_IMAGE_SIZE
    // then counts 3 bytes a pixel.
    image.format = PNG_FORMAT_RGB;
    // The buffer starts zeroed, and without a background libpng composes onto it, so transparent
    // pixels come out black.
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    surface.resize(static_cast<int>(image.width), static_cast<int>(image.height));
    size_t i = 0;
    for (int y = 0; y < surface.height; ++y) {
        for (int x = 0; x < surface.width; ++x, i += 3)
            surface.row(y)[x] =
                (gdi::Pixel{rgb[i]} << 16) | (gdi::Pixel{rgb[i + 1]} << 8) | gdi::Pixel{rgb[i + 2]};
    }
    png_image_free(&image);
    return true;
}

} // namespace display
