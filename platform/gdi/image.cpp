// image.cpp: drawImage, row copies through the DC's clip.
#include "gdi/image.h"

#include "gdi/pixel_spans.h"
#include "gdi_objects.h"

namespace gdi {

BOOL drawImage(HDC hdc, int x, int y, const ImageView& image) {
    const DeviceContext* dc = findDC(hdc);
    if (dc == nullptr || image.width < 0 || image.height < 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height)
        return FALSE;
    const IntRect at = dc->toSurface({x, y, x + image.width, y + image.height});
    dc->canvas().copyIn(at, image.pixels.data(), image.width);
    return TRUE;
}

} // namespace gdi
