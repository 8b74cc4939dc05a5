// Started where there is no desktop, the program says in one line what it tried and what to
// do, and exits with status 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "program_desktop.h"
#include "scratch_folder.h"

namespace e2e_test {
namespace {

TEST(ProgramWithoutADesktop, SaysWhatItTriedAndWhatToDoInOneLineAndExitsWithStatusOne) {
    // A session folder with no Wayland in it, as a desktop session without a compositor has.
    const ScratchFolder session("e2e_session");
    ASSERT_FALSE(session.path().empty());
    // An empty optional removes the variable from the child's environment, which the message has
    // to report as "unset".
    struct Case {
        const char* name;
        std::optional<std::string> display;
        std::optional<std::string> sessionFolder; // XDG_RUNTIME_DIR
        std::optional<std::string> wayland;       // WAYLAND_DISPLAY
        std::string says;                         // what was tried, by name and value
    };
    // The same name goes into the environment and into the expected text, so the message passes
    // only if it quotes the value it was really given.
    const std::string unused = x11_test::unusedDisplayName();
    const Case cases[] = {
        {"DISPLAY names no X server, no session", unused, std::nullopt, std::nullopt,
         "(DISPLAY=" + unused + ") and the Wayland display (WAYLAND_DISPLAY=unset)"},
        {"no DISPLAY, no session", std::nullopt, std::nullopt, std::nullopt,
         "(DISPLAY=unset) and the Wayland display (WAYLAND_DISPLAY=unset)"},
        {"DISPLAY names no X server, a session without Wayland", unused, session.path().string(),
         std::nullopt, "(DISPLAY=" + unused + ") and the Wayland display (WAYLAND_DISPLAY=unset)"},
        {"WAYLAND_DISPLAY names no compositor", std::nullopt, session.path().string(),
         "wayland-none", "(DISPLAY=unset) and the Wayland display (WAYLAND_DISPLAY=wayland-none)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<x11_test::EnvironmentChange> environment = privateDesktopEnvironment("");
        // This changes entries that the helper's list already holds and adds none.
        for (x11_test::EnvironmentChange& change : environment) {
            if (change.name == "DISPLAY") change.value = c.display;
            if (change.name == "XDG_RUNTIME_DIR") change.value = c.sessionFolder;
            if (change.name == "WAYLAND_DISPLAY") change.value = c.wayland;
        }
        x11_test::ProgramProcess program;
        std::string error;
        ASSERT_TRUE(program.start(programPath(), {.environment = environment}, error)) << error;
        const auto ended = program.waitForExit(kPatienceMs);
        // An empty result means the program was still running when patience ran out; stopping here
        // keeps the lines below from dereferencing it.
        ASSERT_TRUE(ended) << "the program did not end";
        EXPECT_TRUE(ended->exited && ended->code == 1) << ended->describe();

        // Read only after the program has ended, when it can write nothing more.
        const std::string message = program.stderrText();
        // back() on an empty string is undefined, so this case ends here; the failure is not fatal
        // and the remaining cases still run.
        if (message.empty()) {
            ADD_FAILURE() << "nothing on standard error";
            continue;
        }
        // Together these two checks mean exactly one finished line: "a\nb" has one newline but
        // does not end in it, and "a\nb\n" has two.
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
        EXPECT_EQ(message.back(), '\n') << message;
        std::string lower = message;
        // The advice is compared in lower case, so it may start a sentence or spell DISPLAY in
        // capitals. The lambda takes unsigned char because tolower is undefined for negative
        // values.
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
        // This search uses the unchanged message, since variable names and values must appear
        // exactly. With no variable set it looks for "tried the X display (DISPLAY=unset) and the
        // Wayland display (WAYLAND_DISPLAY=unset)".
        EXPECT_NE(message.find("tried the X display " + c.says), std::string::npos)
            << "does not say what was tried: " << message;
        EXPECT_NE(lower.find("run it inside a desktop session, or set display or wayland_display"),
                  std::string::npos)
            << "does not say what to do: " << message;
    }
}

} // namespace
} // namespace e2e_test
