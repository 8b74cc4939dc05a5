// program_allocations.h: counting or failing the allocations that the program itself makes
// while a user works it, leaving out those of the test's own steps.
//
// A run arms a request (count, or fail the n-th allocation from now); the idle hook pauses
// the request while a step runs and resumes it afterwards, so that the allocations the
// steps make (reading the screen, queueing input, the test framework's own) neither count
// nor fail. Counting and failing therefore see the same sequence of the program's
// allocations, and the n-th of one run is the n-th of the other.
#pragma once

namespace hardening {

class ProgramAllocations {
public:
    // Counts the allocations from the next resume() on and fails none.
    void count();
    // Fails the allocation with this index, counted from the next resume() on, once.
    void failAt(int index);
    // Memory runs short at the allocation with this index, once: giving the reserve up
    // relieves it (see kernel::runOutOfMemoryOnce).
    void runShortAt(int index);
    // Ends the request: nothing is counted or failed any more.
    void stop();

    // While a step of the test runs.
    void pause();
    void resume();

    bool armed() const { return m_armed; }
    // The program's allocations since count() or failAt(), the failed one included.
    int seen() const { return m_seen; }
    // Whether the requested failure has happened.
    bool failed() const { return m_failed; }

private:
    bool m_armed = false;
    bool m_paused = false;
    bool m_counting = false;
    bool m_reserveRelieves = false;
    int m_failAt = 0;
    int m_seen = 0;
    bool m_failed = false;
};

} // namespace hardening
