// x11_shared_frames.h: memory that both the program and the X server map (MIT-SHM), for
// the framebuffers of the windows: the window system draws into it and the server reads
// the pixels from it in place, so a frame has one copy, not one drawn and one presented.
#pragma once

#include <xcb/xcb.h>

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <vector>

namespace display::x11 {

// One System V segment per allocation, attached to the server as it is made. The attach
// is not waited for: a server that cannot reach our memory (on another machine, in another
// IPC namespace) answers with an error later, refuse() is then called, and from then on the
// memory is only ours and the pixels go in requests. Where no memory can be shared at all,
// allocations come from the heap.
class SharedFrames final : public std::pmr::memory_resource {
public:
    struct Segment {
        uint32_t id = 0; // the server's xcb_shm_seg_t
        uint8_t* memory = nullptr;
        size_t size = 0;
    };

    SharedFrames() = default;
    ~SharedFrames() override;
    SharedFrames(const SharedFrames&) = delete;
    SharedFrames& operator=(const SharedFrames&) = delete;

    // offered: the server has MIT-SHM and the connection is local.
    void init(xcb_connection_t* connection, bool offered);
    // Detaches and unmaps whatever is still there; nothing is allocated afterwards.
    void close();
    // The server refused an attach: nothing is shared from now on.
    void refuse() { m_usable = false; }
    bool usable() const { return m_usable; }

    // The attached segment that holds all of [data, data + bytes), or null.
    const Segment* holding(const void* data, size_t bytes) const;

private:
    void* do_allocate(size_t bytes, size_t alignment) override;
    void do_deallocate(void* p, size_t bytes, size_t alignment) override;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
        return this == &other;
    }
    bool attach(size_t bytes, Segment& segment);
    void release(const Segment& segment);

    xcb_connection_t* m_connection = nullptr;
    bool m_usable = false;
    std::vector<Segment> m_segments;
};

} // namespace display::x11
