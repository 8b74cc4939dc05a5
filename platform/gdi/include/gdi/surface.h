// surface.h: a 32-bit framebuffer that device contexts draw into.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <type_traits>
#include <utility>
#include <vector>

namespace gdi {

// One pixel is 0x00RRGGBB (the order SDL's XRGB8888 and PNG writers expect), not a COLORREF.
using Pixel = uint32_t;

// Takes a surface's memory from a memory resource, as std::pmr::polymorphic_allocator does,
// but constructs pixels as plain stores: the polymorphic allocator builds every pixel
// through uses-allocator construction, which unoptimised and sanitised builds run as
// several calls a pixel, and a window's framebuffer is filled whole when it is made.
class PixelAllocator {
public:
    using value_type = Pixel;
    template <typename T> struct rebind {
        static_assert(std::is_same_v<T, Pixel>, "a surface holds pixels only");
        using other = PixelAllocator;
    };

    PixelAllocator() noexcept : m_memory(std::pmr::get_default_resource()) {}
    explicit PixelAllocator(std::pmr::memory_resource* memory) noexcept
        : m_memory(memory ? memory : std::pmr::get_default_resource()) {}

    Pixel* allocate(size_t n) {
        return static_cast<Pixel*>(m_memory->allocate(n * sizeof(Pixel), alignof(Pixel)));
    }
    void deallocate(Pixel* p, size_t n) noexcept {
        m_memory->deallocate(p, n * sizeof(Pixel), alignof(Pixel));
    }
    std::pmr::memory_resource* resource() const noexcept { return m_memory; }

    // A pixel made without an initial value is left as the memory holds it: a surface fills
    // its pixels itself, a row at a time in wide stores (pixel_spans.h), where constructing
    // them one by one is a checked store a pixel under AddressSanitizer.
    void construct(Pixel* p) noexcept { ::new (static_cast<void*>(p)) Pixel; }
    template <typename... Args> void construct(Pixel* p, Args&&... args) {
        ::new (static_cast<void*>(p)) Pixel(std::forward<Args>(args)...);
    }

    // A copy of a surface is ordinary heap memory, as with the polymorphic allocator.
    PixelAllocator select_on_container_copy_construction() const noexcept { return {}; }
    bool operator==(const PixelAllocator& other) const noexcept {
        return m_memory == other.m_memory || m_memory->is_equal(*other.m_memory);
    }

private:
    std::pmr::memory_resource* m_memory;
};

struct Surface {
    int width = 0;
    int height = 0;
    // Row-major, width * height. A window's framebuffer may live in memory its display
    // provides (shared with the X server, say), so that it is drawn where it is shown; a
    // copy of a surface is ordinary heap memory.
    std::vector<Pixel, PixelAllocator> pixels;

    Surface() = default;
    Surface(int w, int h, Pixel fill = 0x00FFFFFF, std::pmr::memory_resource* memory = nullptr);
    // w by h pixels whose values are not set: for a frame that is written whole before it
    // is read.
    struct Unfilled {};
    Surface(int w, int h, Unfilled);

    // w by h pixels, all fill; what the surface held before is gone.
    void resize(int w, int h, Pixel fill = 0x00FFFFFF);
    Pixel* row(int y) { return pixels.data() + static_cast<size_t>(y) * width; }
    const Pixel* row(int y) const { return pixels.data() + static_cast<size_t>(y) * width; }
    Pixel at(int x, int y) const { return row(y)[x]; }
};

} // namespace gdi
