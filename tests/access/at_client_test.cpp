// at_client_test.cpp: the real program read and worked by an assistive technology client.
//
// Each case runs on an X server and a session bus of its own: Xvfb, then dbus-run-session
// with Debian's AT-SPI bus launcher and registry started by the bus as a desktop's are,
// and in it the pyatspi client (at_client.py) that turns accessibility on, starts the
// program, works it as a screen reader's user would and checks how the program ended.
#include <gtest/gtest.h>

#include <string>

#include "session_client.h"

namespace {

class AtClient : public ::testing::TestWithParam<const char*> {};

TEST_P(AtClient, WorksTheProgram) {
    const access_test::ClientRun run =
        access_test::runInPrivateSession(AT_CLIENT_SCRIPT, QUORVALENT_PROGRAM, GetParam());
    ASSERT_TRUE(run.started) << run.output;
    ASSERT_TRUE(run.finished) << "the client did not finish; it said:\n" << run.output;
    EXPECT_EQ(run.status, 0) << "the client said:\n" << run.output;
}

// What each case does, in at_client.py: the tree with names, roles and states; Add after
// text set through EditableText; a selection made through Selection filling the edit box;
// focus events after Tab; a refusal box read and dismissed through its OK button; the
// chooser opened by the swatch's action and worked; the application leaving the desktop at
// the end; the program joining and leaving the desktop as the session turns accessibility on
// and off while it runs.
INSTANTIATE_TEST_SUITE_P(Cases, AtClient,
                         ::testing::Values("tree", "add", "select", "focus", "refusal", "chooser",
                                           "leave", "switch"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
