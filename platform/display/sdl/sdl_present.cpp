// sdl_present.cpp: showing a dirty rectangle of a window's framebuffer.
#include <SDL.h>

#include <algorithm>
#include <vector>

#include "display/sdl_display.h"
#include "pixel_copy.h"

namespace display {

void SdlDisplay::present(NativeWindowId window, const gdi::Surface& surface, RECT dirty) {
    SDL_Window* native = windowOf(window);
    if (!native || surface.width <= 0 || surface.height <= 0 ||
        surface.pixels.size() < static_cast<size_t>(surface.width) * surface.height)
        return;
    // SDL keeps the window surface until the window's size changes, so asking each time is
    // cheap and never uses a stale one.
    SDL_Surface* target = SDL_GetWindowSurface(native);
    if (!target) return;
    // On Wayland the window's pixels are as many per window-system pixel as the output's
    // scale asks (SDL_WINDOW_ALLOW_HIGHDPI): what the surface is larger by is the scale.
    const int scale = m_scaleFromSurface ? std::max(1, target->w / surface.width) : m_scale;
    const RECT rect = common::clipToBoth(dirty, surface, target->w, target->h, scale);
    if (rect.left >= rect.right) return;

    const SDL_Rect area{rect.left * scale, rect.top * scale, (rect.right - rect.left) * scale,
                        (rect.bottom - rect.top) * scale};
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
    if (target->format->format == SDL_PIXELFORMAT_XRGB8888) {
        auto* origin = static_cast<uint8_t*>(target->pixels) +
                       static_cast<ptrdiff_t>(area.y) * target->pitch +
                       static_cast<ptrdiff_t>(area.x) * 4;
        common::copyScaled(surface, rect, scale, origin, target->pitch);
    } else {
        // A desktop of another depth: scale into XRGB8888 first and let SDL convert.
        std::vector<gdi::Pixel> scaled(static_cast<size_t>(area.w) * area.h);
        const int pitch = area.w * static_cast<int>(sizeof(gdi::Pixel));
        common::copyScaled(surface, rect, scale, reinterpret_cast<uint8_t*>(scaled.data()), pitch);
        auto* origin = static_cast<uint8_t*>(target->pixels) +
                       static_cast<ptrdiff_t>(area.y) * target->pitch +
                       static_cast<ptrdiff_t>(area.x) * target->format->BytesPerPixel;
        SDL_ConvertPixels(area.w, area.h, SDL_PIXELFORMAT_XRGB8888, scaled.data(), pitch,
                          target->format->format, origin, target->pitch);
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    SDL_UpdateWindowSurfaceRects(native, &area, 1);
}

} // namespace display
