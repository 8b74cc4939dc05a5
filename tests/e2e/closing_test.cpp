// Every way a user or the desktop ends the program ends it with exit status 0 and takes its
// window away.
#include <gtest/gtest.h>

#include <signal.h>

#include <ostream>

#include "program_desktop.h"

namespace e2e_test {
namespace {

class ProgramClosing;

struct ClosingWay {
    const char* name;
    void (*close)(ProgramClosing&);
};

// The way's name, in test names and failure messages.
void PrintTo(const ClosingWay& way, std::ostream* out) {
    *out << way.name;
}

class ProgramClosing : public ProgramOnDesktop, public ::testing::WithParamInterface<ClosingWay> {
public:
    void keys(const std::string& keys) { pressKeys(m_dialog, keys); }
    void clickAt(Point at) { click(m_dialog, at); }
    // The message a desktop's close button sends.
    void closeRequest() {
        int status = 0;
        const std::string output = x11_test::run(
            std::string(SEND_DELETE_WINDOW) + " " + x11_test::hex(m_dialog) + " 2>&1", &status);
        EXPECT_EQ(status, 0) << output;
    }
    // The signals a session or a terminal sends; they wake the program from its sleep.
    void signal(int number) { EXPECT_TRUE(m_program->signal(number)); }
};

const ClosingWay kWays[] = {
    {"Esc", [](ProgramClosing& t) { t.keys("Escape"); }},
    {"AltF4", [](ProgramClosing& t) { t.keys("alt+F4"); }},
    {"EnterPressesOk", [](ProgramClosing& t) { t.keys("Return"); }},
    {"ClickOnOk", [](ProgramClosing& t) { t.clickAt(kOkButton); }},
    {"ClickOnCancel", [](ProgramClosing& t) { t.clickAt(kCancelButton); }},
    {"DesktopCloseRequest", [](ProgramClosing& t) { t.closeRequest(); }},
    {"Sigterm", [](ProgramClosing& t) { t.signal(SIGTERM); }},
    {"Sigint", [](ProgramClosing& t) { t.signal(SIGINT); }},
};

TEST_P(ProgramClosing, EndsWithStatusZero) {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    GetParam().close(*this);
    expectExitStatus(0);
    EXPECT_TRUE(waitUntilGone(kDialogTitle)) << "the dialog is still on the screen";
}

INSTANTIATE_TEST_SUITE_P(By, ProgramClosing, ::testing::ValuesIn(kWays),
                         [](const ::testing::TestParamInfo<ClosingWay>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace e2e_test
