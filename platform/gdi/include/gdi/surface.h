// surface.h: a 32-bit framebuffer that device contexts draw into.
#pragma once

#include <algorithm>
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
    //
    // A display may take a whole frame for the screen instead of copying it (handOver): the
    // surface then holds the frame shown before, and each of its rows is stale until it is
    // brought back from the frame on the screen, which row() and at() do before they give a
    // row out, and prepare*() before a raster loop walks pixels directly. A surface reads
    // the same through every accessor before and after; only code that indexes pixels itself
    // must prepare the rows first.
    std::vector<Pixel, PixelAllocator> pixels;

    Surface() = default;
    Surface(int w, int h, Pixel fill = 0x00FFFFFF, std::pmr::memory_resource* memory = nullptr)
        : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill, PixelAllocator(memory)) {}
    // A copy holds every pixel itself: the stale rows are brought back first.
    Surface(const Surface& other) : width(other.width), height(other.height) {
        other.prepareAll();
        pixels = other.pixels;
    }
    Surface& operator=(const Surface& other) {
        if (this == &other) return *this;
        other.prepareAll();
        width = other.width;
        height = other.height;
        pixels = other.pixels;
        forgetStaleRows();
        return *this;
    }
    // A move takes the stale rows along; the surface moved from holds none.
    Surface(Surface&& other) noexcept
        : width(other.width), height(other.height), pixels(std::move(other.pixels)),
          m_stale(std::move(other.m_stale)), m_staleCount(other.m_staleCount),
          m_fresh(other.m_fresh) {
        other.forgetStaleRows();
    }
    // Between surfaces of different memory the pixels are copied, which may throw.
    Surface& operator=(Surface&& other) {
        if (this == &other) return *this;
        width = other.width;
        height = other.height;
        pixels = std::move(other.pixels);
        m_stale = std::move(other.m_stale);
        m_staleCount = other.m_staleCount;
        m_fresh = other.m_fresh;
        other.forgetStaleRows();
        return *this;
    }

    void resize(int w, int h, Pixel fill = 0x00FFFFFF) {
        width = w;
        height = h;
        pixels.assign(static_cast<size_t>(w) * h, fill);
        forgetStaleRows();
    }
    Pixel* row(int y) {
        prepareRow(y);
        return pixels.data() + static_cast<size_t>(y) * width;
    }
    const Pixel* row(int y) const {
        prepareRow(y);
        return pixels.data() + static_cast<size_t>(y) * width;
    }
    Pixel at(int x, int y) const { return row(y)[x]; }

    // Gives this surface's pixels to shown, which must be as large and from the same memory,
    // and takes shown's in their place: every row is stale, to be read back from shown's
    // pixels when touched. shown's pixels must stay where they are until settle() or until
    // this surface hands over again or is resized or assigned.
    // Throws std::bad_alloc without memory for the rows' flags, and then changes nothing.
    void handOver(std::vector<Pixel, PixelAllocator>& shown) {
        prepareAll();
        m_stale.assign(static_cast<size_t>(height), 1);
        pixels.swap(shown);
        m_fresh = shown.data();
        m_staleCount = height;
        if (m_staleCount == 0) forgetStaleRows();
    }
    bool hasStaleRows() const { return m_staleCount > 0; }
    // Brings back every stale row, so that the frame on the screen may go.
    void settle() const { prepareAll(); }

    // Before the rows [top, bottom) are read or changed in part.
    void prepareRows(int top, int bottom) const {
        if (m_staleCount == 0) return;
        for (int y = top; y < bottom; ++y) prepareRow(y);
    }
    // Before the pixels [left, right) of the rows [top, bottom) are all overwritten without
    // being read: a row overwritten end to end is fresh at once, without a copy.
    void prepareOverwrite(int left, int top, int right, int bottom) {
        if (m_staleCount == 0) return;
        if (left > 0 || right < width) return prepareRows(top, bottom);
        for (int y = top; y < bottom; ++y)
            if (m_stale[static_cast<size_t>(y)]) markFresh(y);
    }

private:
    void prepareRow(int y) const {
        if (m_staleCount == 0 || !m_stale[static_cast<size_t>(y)]) return;
        const size_t at = static_cast<size_t>(y) * width;
        // Only a surface that handed its pixels over has stale rows, and handOver is not
        // const: the object is not const, whatever the path it is read through.
        Pixel* out = const_cast<Pixel*>(pixels.data()) + at;
        std::copy(m_fresh + at, m_fresh + at + width, out);
        markFresh(y);
    }
    void prepareAll() const { prepareRows(0, height); }
    void markFresh(int y) const {
        m_stale[static_cast<size_t>(y)] = 0;
        if (--m_staleCount == 0) forgetStaleRows();
    }
    void forgetStaleRows() const {
        m_stale.clear();
        m_staleCount = 0;
        m_fresh = nullptr;
    }

    // Bringing a row back changes no pixel as seen through the accessors, so const
    // accessors do it too.
    mutable std::vector<uint8_t> m_stale; // one flag a row; empty when none is stale
    mutable int m_staleCount = 0;
    mutable const Pixel* m_fresh = nullptr; // where the stale rows' pixels are
};

} // namespace gdi
