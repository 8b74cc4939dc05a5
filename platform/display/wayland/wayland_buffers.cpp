// wayland_buffers.cpp: a window's pixels in two wl_shm buffers.
//
// Each window has one memory file shared with the compositor, holding two buffers of its
// device pixels. A present writes the changed part into a buffer the compositor does not
// hold, attaches it and damages only that part. Each buffer remembers what changed since it
// was last written, so the buffer that comes back from the compositor is brought up to date
// with that part and the new one, never copied whole. When the compositor holds both, the
// present is owed and the window is asked for again (Expose) as soon as one comes back.
#include <sys/mman.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <cstdint>

#include "pixel_copy.h"
#include "wayland_state.h"

namespace display {

namespace {

using Window = WaylandDisplay::State::Window;

bool isEmpty(RECT r) {
    return r.left >= r.right || r.top >= r.bottom;
}

RECT unite(RECT a, RECT b) {
    if (isEmpty(a)) return b;
    if (isEmpty(b)) return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

int roundUp(int value, int multiple) {
    return (value + multiple - 1) / multiple * multiple;
}

void onRelease(void* data, wl_buffer* buffer) {
    static_cast<WaylandDisplay::State*>(data)->bufferReleased(buffer);
}
const wl_buffer_listener kBufferListener = {onRelease};

} // namespace

bool WaylandDisplay::State::allocateBuffers(Window& w) {
    // The buffers cover whole logical pixels of the compositor, as buffer scales require.
    w.deviceWidth = roundUp(w.size.cx * scale, bufferScale);
    w.deviceHeight = roundUp(w.size.cy * scale, bufferScale);
    const int stride = w.deviceWidth * 4;
    const size_t one = static_cast<size_t>(stride) * w.deviceHeight;
    w.memorySize = one * 2;
    w.memoryFd = ::memfd_create("quorvalent-window", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (w.memoryFd < 0 || ::ftruncate(w.memoryFd, static_cast<off_t>(w.memorySize)) != 0) {
        releaseBuffers(w);
        return false;
    }
    void* memory = ::mmap(nullptr, w.memorySize, PROT_READ | PROT_WRITE, MAP_SHARED, w.memoryFd, 0);
    if (memory == MAP_FAILED) {
        releaseBuffers(w);
        return false;
    }
    w.memory = static_cast<uint8_t*>(memory);
    // Neither side may shrink the file under the other.
    ::fcntl(w.memoryFd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_SEAL);
    wl_shm_pool* pool = wl_shm_create_pool(shm, w.memoryFd, static_cast<int32_t>(w.memorySize));
    const RECT whole{0, 0, w.size.cx, w.size.cy};
    for (int i = 0; i < 2; ++i) {
        wayland::Buffer& b = w.buffers[i];
        b.pixels = w.memory + one * i;
        b.buffer = wl_shm_pool_create_buffer(pool, static_cast<int32_t>(one * i), w.deviceWidth,
                                             w.deviceHeight, stride, WL_SHM_FORMAT_XRGB8888);
        wl_buffer_add_listener(b.buffer, &kBufferListener, this);
        b.busy = false;
        b.stale = whole;
    }
    // The buffers keep the pool's memory for themselves.
    wl_shm_pool_destroy(pool);
    w.attached = -1;
    w.ready = -1;
    w.owed = false;
    return true;
}

void WaylandDisplay::State::releaseBuffers(Window& w) {
    for (wayland::Buffer& b : w.buffers) {
        if (b.buffer) wl_buffer_destroy(b.buffer);
        b = wayland::Buffer{};
    }
    if (w.memory) ::munmap(w.memory, w.memorySize);
    if (w.memoryFd >= 0) ::close(w.memoryFd);
    w.memory = nullptr;
    w.memoryFd = -1;
    w.memorySize = 0;
    w.attached = -1;
    w.ready = -1;
}

void WaylandDisplay::State::bufferReleased(wl_buffer* buffer) {
    for (auto& [id, w] : windows)
        for (wayland::Buffer& b : w->buffers) {
            if (b.buffer != buffer) continue;
            b.busy = false;
            if (w->owed) {
                w->owed = false;
                pending.push_back(eventFor(EventType::Expose, id));
            }
            return;
        }
}

void WaylandDisplay::State::present(Window& w, const gdi::Surface& surface, RECT dirty) {
    dirty = common::clipToBoth(dirty, surface, w.deviceWidth, w.deviceHeight, scale);
    if (isEmpty(dirty) || !w.memory) return;
    // The buffer waiting for the first configure, else the one the surface does not show,
    // else the shown one if the compositor has already let it go.
    int index = w.ready;
    if (index < 0 || w.buffers[index].busy) {
        index = -1;
        for (const int candidate : {w.attached == 0 ? 1 : 0, w.attached == 0 ? 0 : 1})
            if (!w.buffers[candidate].busy) {
                index = candidate;
                break;
            }
    }
    if (index < 0) {
        w.owed = true;
        for (wayland::Buffer& b : w.buffers) b.stale = unite(b.stale, dirty);
        return;
    }
    wayland::Buffer& b = w.buffers[index];
    wayland::Buffer& other = w.buffers[1 - index];
    const RECT copy =
        common::clipToBoth(unite(dirty, b.stale), surface, w.deviceWidth, w.deviceHeight, scale);
    const int stride = w.deviceWidth * 4;
    if (!isEmpty(copy))
        common::copyScaled(surface, copy, scale,
                           b.pixels + static_cast<ptrdiff_t>(copy.top) * scale * stride +
                               static_cast<ptrdiff_t>(copy.left) * scale * 4,
                           stride);
    b.stale = RECT{};
    other.stale = unite(other.stale, dirty);
    const RECT device{
        static_cast<int16_t>(copy.left * scale), static_cast<int16_t>(copy.top * scale),
        static_cast<int16_t>(copy.right * scale), static_cast<int16_t>(copy.bottom * scale)};
    if (!w.configured) {
        // Shown once the compositor has configured the window.
        w.ready = index;
        return;
    }
    wl_surface_attach(w.surface, b.buffer, 0, 0);
    if (compositorVersion >= 4) {
        wl_surface_damage_buffer(w.surface, device.left, device.top, device.right - device.left,
                                 device.bottom - device.top);
    } else {
        // In the compositor's logical pixels, rounded outward.
        const int s = bufferScale;
        wl_surface_damage(w.surface, device.left / s, device.top / s,
                          (device.right + s - 1) / s - device.left / s,
                          (device.bottom + s - 1) / s - device.top / s);
    }
    wl_surface_commit(w.surface);
    b.busy = true;
    w.attached = index;
    w.ready = -1;
    wl_display_flush(connection);
}

void WaylandDisplay::State::attachReady(Window& w) {
    if (w.ready < 0) {
        // Nothing written yet, or written into a buffer that went with an earlier role.
        pending.push_back(eventFor(EventType::Expose, w.id));
        return;
    }
    wayland::Buffer& b = w.buffers[w.ready];
    wl_surface_attach(w.surface, b.buffer, 0, 0);
    wl_surface_damage(w.surface, 0, 0, INT32_MAX, INT32_MAX);
    wl_surface_commit(w.surface);
    b.busy = true;
    w.attached = w.ready;
    w.ready = -1;
}

} // namespace display
