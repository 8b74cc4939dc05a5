// make_icon.cpp: draws the program's icon (colour_list_icon.h) into a PNG.
//
// Usage: make_icon SIZE OUTPUT.png
#include <png.h>

#include <cstdio>
#include <cstdlib>

#include "colour_list_icon.h"

int main(int argc, char** argv) {
    const int size = argc == 3 ? std::atoi(argv[1]) : 0;
    const std::vector<icon::Rgba> pixels = icon::drawColourListIcon(size);
    if (pixels.empty()) {
        std::fprintf(stderr, "usage: make_icon SIZE OUTPUT.png (SIZE from %d to %d)\n",
                     icon::kSmallestSize, icon::kLargestSize);
        return 1;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(size);
    image.height = static_cast<png_uint_32>(size);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, argv[2], 0, pixels.data(), 0, nullptr)) {
        std::fprintf(stderr, "make_icon: cannot write %s\n", argv[2]);
        return 2;
    }
    return 0;
}
