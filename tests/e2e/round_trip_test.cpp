// The program's start over its X connection: it waits for the server once before its first
// frame, twice when it must see whether a larger scale fits, however far away the server is. The
// count comes from the client library's own waits (tests/support/x11/round_trip_counter.c,
// preloaded).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "program_desktop.h"
#include "scratch_folder.h"

namespace e2e_test {
namespace {

std::string contentsOf(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST_F(ProgramOnDesktop, WaitsForTheXServerAtMostTwiceBeforeItsFirstFrame) {
    if (backendUnderTest() != "x11") GTEST_SKIP() << "the count is of the X11 backend's waits";
    struct Case {
        const char* name;
        std::vector<x11_test::EnvironmentChange> environment;
        int most;
    };
    // The atoms with everything else that can be asked at once; then, only for a scale
    // above 1, the work area it must fit (here it does not, and the scale is cut to 1).
    const Case cases[] = {
        {"at scale 1", {}, 1},
        {"asking for scale 2", {{"GDK_SCALE", "2"}}, 2},
    };
    const ScratchFolder scratch("qv_round_trips");
    ASSERT_FALSE(scratch.path().empty());
    const std::string log = (scratch.path() / "round_trips.txt").string();
    // A sanitizer build wants its run time first; the counter is preloaded before it.
    std::string asan = "verify_asan_link_order=0";
    if (const char* given = std::getenv("ASAN_OPTIONS")) asan = std::string(given) + ":" + asan;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<x11_test::EnvironmentChange> environment = c.environment;
        environment.push_back({"LD_PRELOAD", ROUND_TRIP_COUNTER});
        environment.push_back({"QV_ROUND_TRIP_LOG", log});
        environment.push_back({"ASAN_OPTIONS", asan});
        ASSERT_NO_FATAL_FAILURE(startProgram(1, environment));

        const std::string text = contentsOf(log);
        int roundTrips = -1;
        ASSERT_EQ(std::sscanf(text.c_str(), "round trips before the first frame: %d", &roundTrips),
                  1)
            << "the counter wrote: " << text;
        // The atoms cannot be known without one: none at all would mean nothing was counted.
        EXPECT_GE(roundTrips, 1) << text;
        EXPECT_LE(roundTrips, c.most) << text;
        pressKeys(m_dialog, "Escape");
        expectExitStatus(0);
        // The server may show the ended program's window a moment longer: the next start
        // must not take it for its own.
        ASSERT_TRUE(waitUntilGone(kDialogTitle));
    }
}

} // namespace
} // namespace e2e_test
