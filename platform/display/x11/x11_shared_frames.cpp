// x11_shared_frames.cpp: System V segments attached to the server without a wait.
#include "x11_shared_frames.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <new>

#include "x11_shm_requests.h"

namespace display::x11 {

SharedFrames::~SharedFrames() {
    close();
}

void SharedFrames::init(xcb_connection_t* connection, bool offered) {
    m_connection = connection;
    m_usable = offered;
}

void SharedFrames::close() {
    for (const Segment& segment : m_segments) release(segment);
    m_segments.clear();
    m_usable = false;
    m_connection = nullptr;
}

const SharedFrames::Segment* SharedFrames::holding(const void* data, size_t bytes) const {
    if (!m_usable) return nullptr;
    const auto* first = static_cast<const uint8_t*>(data);
    for (const Segment& segment : m_segments)
        if (first >= segment.memory && first + bytes <= segment.memory + segment.size)
            return &segment;
    return nullptr;
}

bool SharedFrames::attach(size_t bytes, Segment& segment) {
    const int shmId = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (shmId < 0) return false;
    void* memory = shmat(shmId, nullptr, 0);
    if (memory == reinterpret_cast<void*>(-1)) {
        shmctl(shmId, IPC_RMID, nullptr);
        return false;
    }
    segment.id = xcb_generate_id(m_connection);
    shmAttach(m_connection, segment.id, static_cast<uint32_t>(shmId), false);
    // Marked for removal at once, so that nothing is left behind when the process dies: the
    // segment goes with the last detach. Linux lets the server attach it still.
    shmctl(shmId, IPC_RMID, nullptr);
    segment.memory = static_cast<uint8_t*>(memory);
    segment.size = bytes;
    return true;
}

void SharedFrames::release(const Segment& segment) {
    // The server keeps its own mapping until it has handled the detach, so ours can go now.
    if (m_connection && m_usable) shmDetach(m_connection, segment.id);
    shmdt(segment.memory);
}

void* SharedFrames::do_allocate(size_t bytes, size_t alignment) {
    if (m_usable && m_connection && alignment <= 4096) {
        m_segments.reserve(m_segments.size() + 1); // no throw once the segment exists
        Segment segment;
        if (attach(std::max<size_t>(bytes, 1), segment)) {
            m_segments.push_back(segment);
            return segment.memory;
        }
    }
    return ::operator new (bytes, std::align_val_t{alignment});
}

void SharedFrames::do_deallocate(void* p, size_t /*bytes*/, size_t alignment) {
    const auto found = std::find_if(m_segments.begin(), m_segments.end(),
                                    [p](const Segment& s) { return s.memory == p; });
    if (found == m_segments.end()) {
        ::operator delete (p, std::align_val_t{alignment});
        return;
    }
    release(*found);
    m_segments.erase(found);
}

} // namespace display::x11
