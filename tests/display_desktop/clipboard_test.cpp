// The clipboard both ways with another program's tool (xclip): code page 1252 and Windows
// line ends on our side, UTF-8 and LF on the desktop's, in one piece or in many.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "desktop_fixture.h"
#include "x_tools.h"

namespace display_desktop_test {
namespace {

using display::InputEvent;

// Another program's clipboard tool, run in the background while the display answers.
class Clipboard : public DesktopOfEachBackend {
protected:
    // What xclip reads from the clipboard while the display keeps answering requests.
    std::string readWithXclip() {
        const std::string file = m_folder + "/out";
        run("rm -f " + file + "; (xclip -o -selection clipboard > " + file + "; touch " + file +
            ".done) >/dev/null 2>&1 &");
        const uint32_t deadline = m_display->now() + 10000;
        InputEvent event;
        while (run("test -e " + file + ".done && echo yes") != "yes\n" &&
               m_display->now() < deadline)
            m_display->waitEvent(event, 20);
        return run("cat " + file);
    }
    // Puts text on the clipboard as another program would; xclip stays to answer.
    void writeWithXclip(const std::string& text) {
        const std::string file = m_folder + "/in";
        FILE* out = std::fopen(file.c_str(), "wb");
        ASSERT_TRUE(out);
        std::fwrite(text.data(), 1, text.size(), out);
        std::fclose(out);
        const unsigned long before = selectionOwner("CLIPBOARD");
        int status = 0;
        run("xclip -i -selection clipboard < " + file + " >/dev/null 2>&1", &status);
        ASSERT_EQ(status, 0);
        // xclip takes the selection in the background, after it has returned.
        for (int attempt = 0; attempt < 500 && selectionOwner("CLIPBOARD") == before; ++attempt)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_NE(selectionOwner("CLIPBOARD"), before) << "xclip did not take the clipboard";
    }
    void SetUp() override {
        DesktopOfEachBackend::SetUp();
        char folder[] = "/tmp/qv-clipboard-XXXXXX";
        ASSERT_TRUE(::mkdtemp(folder));
        m_folder = folder;
    }
    void TearDown() override {
        // xclip answers until its X server ends, which the fixture ends next.
        run("rm -rf " + m_folder);
        DesktopOfEachBackend::TearDown();
    }
    std::string m_folder;
};

INSTANTIATE_TEST_SUITE_P(Desktop, Clipboard, ::testing::ValuesIn(kBackends), backendName);

TEST_P(Clipboard, TextIsCodePage1252WithWindowsLineEndsBothWays) {
    unsigned long x = 0;
    showWindow("Clipboard", frameAt(10, 10, 100, 100), x);
    m_display->setClipboardText("20.5% \xE9\x80\r\nnext");
    EXPECT_EQ(readWithXclip(), "20.5% \xC3\xA9\xE2\x82\xAC\nnext");
    EXPECT_EQ(m_display->clipboardText(), "20.5% \xE9\x80\r\nnext");

    // What another program puts there: LF line ends, a character outside the code page.
    writeWithXclip("a\xC5\x82"
                   "b\nc\r\nd");
    EXPECT_EQ(m_display->clipboardText(), "ab\r\nc\r\nd");
}

// Another program may ask the moment we have set the text, before the display next waits for
// events: the claim of the selection must already have reached the X server.
TEST_P(Clipboard, IsOursTheMomentItIsSet) {
    ASSERT_EQ(selectionOwner("CLIPBOARD"), 0u);
    m_display->setClipboardText("13.5%");
    EXPECT_NE(selectionOwner("CLIPBOARD"), 0u) << "the claim waits in the display's buffer";
    EXPECT_EQ(readWithXclip(), "13.5%");
}

// Two megabytes, far more than one request carries; every line different.
TEST_P(Clipboard, OurLargeTextGoesInPieces) {
    unsigned long x = 0;
    showWindow("Large", frameAt(10, 10, 100, 100), x);
    std::string lines;
    for (int i = 0; lines.size() < 2 * 1024 * 1024; ++i) lines += std::to_string(i) + " level\n";
    std::string windows;
    for (const char c : lines) windows += c == '\n' ? std::string("\r\n") : std::string(1, c);

    m_display->setClipboardText(windows);
    const std::string read = readWithXclip();
    EXPECT_EQ(read.size(), lines.size());
    EXPECT_TRUE(read == lines) << "xclip read a different text";
}

TEST_P(Clipboard, AnotherProgramsLargeTextComesInPieces) {
    if (m_backend == Backend::Sdl)
        GTEST_SKIP() << "SDL 2.26 reads another program's clipboard only when it comes in one "
                        "piece: a text sent in INCR pieces comes back empty";
    unsigned long x = 0;
    showWindow("Large", frameAt(10, 10, 100, 100), x);
    // Two megabytes, different from ours in every line.
    std::string others;
    std::string othersWindows;
    for (int i = 0; others.size() < 2 * 1024 * 1024; ++i) {
        others += "other " + std::to_string(i) + "\n";
        othersWindows += "other " + std::to_string(i) + "\r\n";
    }
    writeWithXclip(others);
    const std::string taken = m_display->clipboardText();
    EXPECT_EQ(taken.size(), othersWindows.size());
    EXPECT_TRUE(taken == othersWindows) << "the display read a different text";
}

} // namespace
} // namespace display_desktop_test
