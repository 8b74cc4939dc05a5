// Other programs that do not play by the rules, and a desktop that goes away: a clipboard owner
// that never finishes or floods, and an X server that ends under the program. A paste ends
// within its deadline and costs memory in proportion to what the edit box keeps; a lost
// display ends the program at once with one line and status 1.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "program_desktop.h"

namespace e2e_test {
namespace {

using Clock = std::chrono::steady_clock;

// What a paste may add to the program's peak memory, whatever is offered: far below the
// 64 MB or the endless pieces the owners below send, far above what a few characters cost
// (sanitizer builds included).
constexpr long kPasteMemoryKiB = 16 * 1024;

class HostilePeer : public ProgramOnDesktop {
protected:
    void TearDown() override {
        m_owner.reset();
        ProgramOnDesktop::TearDown();
    }

    // Starts the hostile owner of the clipboard and waits until it owns it.
    void startOwner(const std::string& mode, const std::string& level) {
        m_owner = std::make_unique<x11_test::ProgramProcess>();
        std::string error;
        std::vector<x11_test::EnvironmentChange> environment =
            x11_test::onlyOnXDisplay(m_server.name());
        environment.push_back({"HOSTILE_MODE", mode});
        environment.push_back({"HOSTILE_LEVEL", level});
        ASSERT_TRUE(m_owner->start(HOSTILE_CLIPBOARD_OWNER, {.environment = environment}, error))
            << error;
        const auto deadline = Clock::now() + std::chrono::milliseconds(kPatienceMs);
        while (m_owner->stderrText().find("ready") == std::string::npos) {
            ASSERT_TRUE(m_owner->running()) << "the owner ended: " << m_owner->stderrText();
            ASSERT_LT(Clock::now(), deadline) << "the owner did not take the clipboard";
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    // Pastes over whatever the edit box holds.
    void pasteIntoEditBox() {
        click(m_dialog, kEditBox);
        pressKeys(m_dialog, "Home shift+End ctrl+v");
    }

    // Add puts the edit box's level into the list, in the current colour (white); the row says
    // where it lands among 60.7%, 50.0%, 36.8% and 13.5%.
    void addAndExpectAtRow(const std::string& step, int row) {
        click(m_dialog, kAddButton);
        expectPixels(m_dialog, step,
                     {{"the new level, white", itemSwatch(row), kWhite},
                      {"its frame", itemFrameTop(row), kBlack},
                      {"13.5% cyan below it", itemSwatch(4), kCyan}});
    }

    // The dialog still takes keys: a level typed over the edit box's text is added.
    void expectTakesKeys() {
        click(m_dialog, kEditBox);
        pressKeys(m_dialog, "Home shift+End");
        typeText(m_dialog, "20");
        addAndExpectAtRow("20 typed and added after the paste", 3);
    }

    void expectEndsForTheLostDisplay() {
        expectExitStatus(1);
        const std::string said = m_program->stderrText();
        std::istringstream lines(said);
        std::string line;
        int count = 0;
        while (std::getline(lines, line)) ++count;
        EXPECT_EQ(count, 1) << "not one line: " << said;
        EXPECT_NE(said.find("DISPLAY=" + m_server.name()), std::string::npos) << said;
        EXPECT_NE(said.find("connection"), std::string::npos) << said;
        EXPECT_NE(said.find("lost"), std::string::npos) << said;
    }

    std::unique_ptr<x11_test::ProgramProcess> m_owner;
};

TEST_F(HostilePeer, APasteFromOwnersThatNeverFinishOrFloodEndsBoundedAndTheDialogGoesOn) {
    struct Case {
        const char* mode;
        const char* level; // what the first line of the owner's text holds
        int row;           // where a paste of it lands; -1: nothing pasted (the deadline)
    };
    const Case cases[] = {
        // 1-byte pieces 0.6 s apart: the deadline passes first, nothing is pasted.
        {"slow-incr", "25", -1},
        // 200 KB pieces as fast as they are taken: the first holds all the box can keep.
        {"fast-incr", "30", 3},
        // 64 MB in one property: only its start is read.
        {"huge", "25", 3},
    };
    ASSERT_NO_FATAL_FAILURE(startProgram());
    const long before = m_program->peakResidentKiB();
    ASSERT_GT(before, 0);
    int added = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_NO_FATAL_FAILURE(startOwner(c.mode, c.level));
        pasteIntoEditBox();
        if (c.row >= 0) {
            addAndExpectAtRow(std::string(c.level) + " pasted from the first line", c.row);
            ++added;
            // Delete it again (Y answers the question), so that each case starts alike.
            click(m_dialog, itemText(c.row));
            click(m_dialog, kDeleteButton);
            const unsigned long question = waitForWindow("DELETE CLIPLEVEL");
            ASSERT_NE(question, 0u);
            pressKeys(question, "y");
            ASSERT_TRUE(waitUntilGone("DELETE CLIPLEVEL"));
        }
        m_owner.reset();
    }
    EXPECT_EQ(added, 2);
    expectTakesKeys();
    const long after = m_program->peakResidentKiB();
    EXPECT_LT(after - before, kPasteMemoryKiB)
        << "peak memory grew from " << before << " KiB to " << after << " KiB";
    // OK writes the table and ends as always.
    click(m_dialog, kOkButton);
    expectExitStatus(0);
}

// What the program is doing when its X server ends.
enum class Doing { Idle, ShowingABox, Pasting };

class ServerEnding : public HostilePeer, public ::testing::WithParamInterface<Doing> {};

TEST_P(ServerEnding, EndsTheProgramWithOneLineAndStatusOne) {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    switch (GetParam()) {
    case Doing::Idle: break;
    case Doing::ShowingABox:
        // One character is refused in a message box.
        click(m_dialog, kEditBox);
        typeText(m_dialog, "5");
        click(m_dialog, kAddButton);
        ASSERT_NE(waitForWindow("ERROR"), 0u);
        break;
    case Doing::Pasting:
        // An owner that never finishes: the server ends while the paste waits.
        ASSERT_NO_FATAL_FAILURE(startOwner("slow-incr", "25"));
        pasteIntoEditBox();
        break;
    }
    m_server.stop();
    expectEndsForTheLostDisplay();
}

INSTANTIATE_TEST_SUITE_P(Server, ServerEnding,
                         ::testing::Values(Doing::Idle, Doing::ShowingABox, Doing::Pasting),
                         [](const ::testing::TestParamInfo<Doing>& info) {
                             switch (info.param) {
                             case Doing::Idle: return std::string("WhileIdle");
                             case Doing::ShowingABox: return std::string("WithABoxOpen");
                             case Doing::Pasting: return std::string("DuringAPaste");
                             }
                             return std::string("?");
                         });

} // namespace
} // namespace e2e_test
