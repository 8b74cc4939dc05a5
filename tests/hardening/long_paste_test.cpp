// long_paste_test.cpp: a text of 10,000 characters pasted into the clip-level edit box
// through the desktop's clipboard, with Ctrl+V and with Shift+Insert.
//
// The edit box scrolls no text out of view, so it keeps only the beginning of the text, as
// much as fits between its margins; Add then works on what it keeps.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "cliplevel/cliplevel.h"
#include "colorlist/colorlist_ids.h"
#include "program_run.h"
#include "program_view.h"

namespace {

using namespace hardening;

// The edit box's margins, left and right of its text.
constexpr int kEditMargins = 2 * 2;

int textWidth(HWND window, const std::string& text) {
    const HDC dc = GetDC(window);
    const DWORD extent = GetTextExtent(dc, text.c_str(), static_cast<int16_t>(text.size()));
    ReleaseDC(window, dc);
    return LOWORD(extent);
}

std::string repeated(const std::string& piece, size_t length) {
    std::string text;
    while (text.size() < length) text += piece;
    text.resize(length);
    return text;
}

std::string randomText(size_t length) {
    std::mt19937 random(1994);
    std::uniform_int_distribution<int> printable(' ', '~');
    std::string text;
    for (size_t i = 0; i < length; ++i) text += static_cast<char>(printable(random));
    return text;
}

TEST(LongPaste, TheEditBoxKeepsWhatFitsAndAddWorksOnIt) {
    struct Case {
        const char* name;
        std::string clipboard;
        uint16_t vk;
        uint8_t modifiers;
    };
    const std::string levels = repeated("12.5%", 10000);
    const std::string noise = randomText(10000);
    const Case cases[] = {
        {"levels, Ctrl+V", levels, 'V', display::ModCtrl},
        {"levels, Shift+Insert", levels, VK_INSERT, display::ModShift},
        {"printable noise, Ctrl+V", noise, 'V', display::ModCtrl},
        {"printable noise, Shift+Insert", noise, VK_INSERT, display::ModShift},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramDriver driver;
        ProgramAllocations none;
        std::string kept;
        ListContents before;
        enum class Phase { Paste, Add, Check } phase = Phase::Paste;
        std::vector<std::string> boxes;
        const ProgramRunResult run = runProgram(driver, none, [&] {
            const HWND active = driver.activeWindow();
            if (active == 0) return true;
            if (active != driver.dialog()) {
                boxes.push_back(seeBox(driver));
                answerBox(driver, Answer::Yes);
                return true;
            }
            const HWND edit = driver.item(driver.dialog(), ID_CLIPLEVEL);
            switch (phase) {
            case Phase::Paste:
                driver.desk().display().setClipboardText(c.clipboard);
                driver.click(edit);
                driver.pressKey(c.vk, c.modifiers);
                phase = Phase::Add;
                return true;
            case Phase::Add: {
                char text[64] = "";
                GetWindowText(edit, text, sizeof text);
                kept = text;
                EXPECT_EQ(GetWindowTextLength(edit), static_cast<int16_t>(kept.size()));
                before = listContents(driver);
                driver.clickItem(ID_ADD);
                phase = Phase::Check;
                return true;
            }
            case Phase::Check: break;
            }
            // What it kept is the beginning of the text, as much as fits.
            RECT client{};
            GetClientRect(edit, &client);
            EXPECT_FALSE(kept.empty());
            EXPECT_EQ(c.clipboard.compare(0, kept.size(), kept), 0) << kept;
            EXPECT_LE(textWidth(edit, kept), client.right - kEditMargins) << kept;
            EXPECT_GT(textWidth(edit, c.clipboard.substr(0, kept.size() + 1)),
                      client.right - kEditMargins)
                << kept;
            // Add takes its first five characters, as from typing.
            const NormalizedClipLevel level = NormalizeClipLevel(kept.substr(0, 5));
            const ListContents after = listContents(driver);
            if (c.clipboard == levels) {
                EXPECT_EQ(boxes, std::vector<std::string>{});
                EXPECT_EQ(after.texts,
                          (std::vector<std::string>{"60.7%", "50.0%", "36.8%", "13.5%", "12.5%"}));
            } else if (level.Accepted() && CheckClipLevelRange(level.Text) == nullptr &&
                       FindDuplicateClipLevel(level.Text, before.texts) < 0) {
                EXPECT_EQ(boxes, std::vector<std::string>{});
                EXPECT_EQ(after.texts.size(), before.texts.size() + 1);
            } else {
                EXPECT_EQ(boxes.size(), 1u);
                EXPECT_EQ(after, before);
            }
            EXPECT_EQ(brokenListRule(driver), "");
            driver.clickItem(IDOK);
            return false;
        });
        EXPECT_FALSE(run.escaped);
        EXPECT_EQ(run.status, 0);
    }
}

} // namespace
