// held_registry_test.cpp: the real program on a desktop whose accessibility registry holds
// the application's Embed call unanswered (held_registry.py, on a private X server and
// session bus), as a busy desktop may.
//
// The program shows its dialog, takes keys and tells its events while the registry keeps it
// waiting, says nothing about accessibility, and joins the desktop of the registry's answer
// once it comes; ended meanwhile by the session's SIGTERM, it ends as ever; refused, it says
// so in one line and leaves the accessibility bus; on an accessibility bus that never
// answers, it still shows, and closes when asked; on one that ends the connection, it says
// so in one line and works on. The same holds while the session keeps the status itself
// waiting: the program's questions for the status and for the accessibility bus's address
// held unanswered, or a session bus that never answers at all.
#include <gtest/gtest.h>

#include <string>

#include "session_client.h"

namespace {

class HeldRegistry : public ::testing::TestWithParam<const char*> {};

TEST_P(HeldRegistry, NeverHoldsTheProgram) {
    const access_test::ClientRun run =
        access_test::runInPrivateSession(HELD_REGISTRY_SCRIPT, QUORVALENT_PROGRAM, GetParam());
    ASSERT_TRUE(run.started) << run.output;
    ASSERT_TRUE(run.finished) << "the fake registry did not finish; it said:\n" << run.output;
    EXPECT_EQ(run.status, 0) << "the fake registry said:\n" << run.output;
}

// held: the dialog shown, a key answered and the focus told while Embed waits, then the
// registry's desktop as the parent once it answers, and Unembed at the end; term: SIGTERM
// while Embed waits; refused: an error answer to Embed; silent: an accessibility bus that
// takes the connection and never answers, and the dialog closed by Esc meanwhile; closing:
// an accessibility bus that ends the connection at once.
// status_held: the dialog shown and a key answered (Add opens its box) while GetAll waits,
// then GetAddress asked once it says on, and Embed once the address comes; address_held: the
// same while GetAddress waits, with accessibility turned off and on again meanwhile;
// address_off: turned off while GetAddress waits, the answer opens nothing, and on again the
// address is asked anew; address_term: SIGTERM while GetAddress waits; session_silent: a
// session bus that never answers, a key answered, then SIGTERM. Each ends with status 0
// and says nothing.
INSTANTIATE_TEST_SUITE_P(Cases, HeldRegistry,
                         ::testing::Values("held", "term", "refused", "silent", "closing",
                                           "status_held", "address_held", "address_off",
                                           "address_term", "session_silent"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
