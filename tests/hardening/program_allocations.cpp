// program_allocations.cpp: a request of the kernel's failing allocations, paused around the
// test's own steps.
#include "program_allocations.h"

#include <climits>

#include "kernel/memory.h"

namespace hardening {

// A request is made paused: a step arms it, and it starts once the step is over.
void ProgramAllocations::count() {
    kernel::failAllocations(0, 0);
    m_armed = true;
    m_paused = true;
    m_counting = true;
    m_reserveRelieves = false;
    m_seen = 0;
    m_failed = false;
}

void ProgramAllocations::failAt(int index) {
    kernel::failAllocations(0, 0);
    m_armed = true;
    m_paused = true;
    m_counting = false;
    m_reserveRelieves = false;
    m_failAt = index;
    m_seen = 0;
    m_failed = false;
}

void ProgramAllocations::runShortAt(int index) {
    failAt(index);
    m_reserveRelieves = true;
}

void ProgramAllocations::stop() {
    pause();
    m_armed = false;
    m_paused = false;
}

// What the kernel counted since the request was (re)made is added up here; the kernel's
// request then ends until resume() makes it again for what is left.
void ProgramAllocations::pause() {
    if (!m_armed || m_paused) return;
    m_paused = true;
    if (m_failed) return;
    m_seen += kernel::requestedAllocationsSeen();
    if (kernel::failedAllocations() > 0) m_failed = true;
    kernel::failAllocations(0, 0);
}

void ProgramAllocations::resume() {
    if (!m_armed || !m_paused) return;
    m_paused = false;
    if (m_failed) return;
    if (m_reserveRelieves)
        kernel::runOutOfMemoryOnce(m_failAt - m_seen);
    else
        kernel::failAllocations(m_counting ? INT_MAX : m_failAt - m_seen, 1);
}

} // namespace hardening
