// The clipboard both ways with another program's tool (xclip): code page 1252 and Windows
// line ends on our side, UTF-8 and LF on the desktop's, in one piece or in many.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "desktop_fixture.h"
#include "x_tools.h"

namespace display_desktop_test {
namespace {

// More than any text of these tests.
constexpr size_t kAll = 16 * 1024 * 1024;

using display::InputEvent;

// Another program's clipboard tool, run in the background while the display answers.
class Clipboard : public DesktopOfEachBackend {
protected:
    // What xclip reads from the clipboard while the display keeps answering requests.
    std::string readWithXclip(const std::string& selection = "clipboard") {
        const std::string file = m_folder + "/out";
        run("rm -f " + file + "; (xclip -o -selection " + selection + " > " + file + "; touch " +
            file + ".done) >/dev/null 2>&1 &");
        const uint32_t deadline = m_display->now() + 10000;
        InputEvent event;
        while (run("test -e " + file + ".done && echo yes") != "yes\n" &&
               m_display->now() < deadline)
            m_display->waitEvent(event, 20);
        return run("cat " + file);
    }
    // Puts text on the clipboard as another program would; xclip stays to answer.
    void writeWithXclip(const std::string& text, const std::string& selection = "clipboard") {
        const std::string file = m_folder + "/in";
        FILE* out = std::fopen(file.c_str(), "wb");
        ASSERT_TRUE(out);
        std::fwrite(text.data(), 1, text.size(), out);
        std::fclose(out);
        std::string atom = selection;
        for (char& c : atom) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const unsigned long before = selectionOwner(atom);
        int status = 0;
        run("xclip -i -selection " + selection + " < " + file + " >/dev/null 2>&1", &status);
        ASSERT_EQ(status, 0);
        // xclip takes the selection in the background, after it has returned.
        for (int attempt = 0; attempt < 500 && selectionOwner(atom) == before; ++attempt)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_NE(selectionOwner(atom), before) << "xclip did not take the selection";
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
    EXPECT_EQ(m_display->clipboardText(kAll), "20.5% \xE9\x80\r\nnext");

    // What another program puts there: LF line ends, a character outside the code page.
    writeWithXclip("a\xC5\x82"
                   "b\nc\r\nd");
    EXPECT_EQ(m_display->clipboardText(kAll), "ab\r\nc\r\nd");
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
    const std::string taken = m_display->clipboardText(kAll);
    EXPECT_EQ(taken.size(), othersWindows.size());
    EXPECT_TRUE(taken == othersWindows) << "the display read a different text";
}

// Another program's large text is read only as far as the caller keeps it.
TEST_P(Clipboard, AnotherProgramsTextIsReadOnlyAsFarAsItIsKept) {
    unsigned long x = 0;
    showWindow("Bounded", frameAt(10, 10, 100, 100), x);
    std::string others = "a\xE2\x82\xAC\nb";
    others.resize(2 * 1024 * 1024, 'x');
    writeWithXclip(others);
    struct Case {
        size_t maxBytes;
        std::string kept;
    };
    const Case cases[] = {{1, "a"}, {3, "a\x80\r"}, {5, "a\x80\r\nb"}, {0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxBytes);
        EXPECT_EQ(m_display->clipboardText(c.maxBytes), c.kept);
    }
}

// PRIMARY, the text selected last, both ways, as the clipboard goes.
TEST_P(Clipboard, PrimaryGoesBothWays) {
    unsigned long x = 0;
    showWindow("Primary", frameAt(10, 10, 100, 100), x);
    m_display->setPrimaryText("12.5 \x80");
    EXPECT_EQ(readWithXclip("primary"), "12.5 \xE2\x82\xAC");
    EXPECT_EQ(m_display->primaryText(kAll), "12.5 \x80");
    writeWithXclip("3\xC3\xA9\n4", "primary");
    EXPECT_EQ(m_display->primaryText(kAll), "3\xE9\r\n4");
    EXPECT_EQ(m_display->primaryText(2), "3\xE9");
    EXPECT_EQ(m_display->clipboardText(kAll), "") << "the clipboard is another selection";
}

} // namespace
} // namespace display_desktop_test
