// The clipboard as SDL itself sees it: what the SDL2 backend puts there and takes from there.
#include <gtest/gtest.h>

#include <SDL.h>

#include "desktop_fixture.h"

namespace display_desktop_test {
namespace {

// More than any text of these tests.
constexpr size_t kAll = 16 * 1024 * 1024;

TEST_F(SdlDesktop, ClipboardTextIsCodePage1252WithWindowsLineEnds) {
    m_display->setClipboardText("20.5% \xE9\x80\r\nnext");
    char* desktop = SDL_GetClipboardText();
    ASSERT_TRUE(desktop);
    EXPECT_STREQ(desktop, "20.5% \xC3\xA9\xE2\x82\xAC\nnext");
    SDL_free(desktop);
    EXPECT_EQ(m_display->clipboardText(kAll), "20.5% \xE9\x80\r\nnext");

    // What another program puts there: LF line ends, a character outside the code page.
    ASSERT_EQ(SDL_SetClipboardText("a\xC5\x82"
                                   "b\nc\r\nd"),
              0);
    EXPECT_EQ(m_display->clipboardText(kAll), "ab\r\nc\r\nd");
}

} // namespace
} // namespace display_desktop_test
