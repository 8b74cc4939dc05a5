// An idle program sleeps: waiting for input costs it no CPU time, and it does not wake up
// until input comes.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "program_desktop.h"

namespace e2e_test {
namespace {

TEST_F(ProgramOnDesktop, UsesNoCpuWhileIdle) {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    // Let the start-up's last repaints and events pass before measuring.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    const auto cost = m_program->idleCost(std::chrono::seconds(3));
    ASSERT_TRUE(cost) << "cannot read the program's CPU time or context switches, or it ended";
    // A loop that polled instead of waiting would use a good part of a second.
    EXPECT_LT(cost->cpuSeconds, 0.05) << "CPU seconds used in 3 s of idling";
    // Each wake-up ends in a voluntary switch. A wait with a bound wakes the program every
    // time it runs out, dozens of times here; a few allow for the X server's own doings.
    EXPECT_LE(cost->wakeUps, 3) << "wake-ups in 3 s of idling";

    pressKeys(m_dialog, "Escape");
    expectExitStatus(0);
}

} // namespace
} // namespace e2e_test
