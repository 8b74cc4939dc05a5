// typed_bytes_test.cpp: every byte value typed into the clip-level edit box, each followed
// by Add, through real key events.
//
// Each byte is typed after two digits, so that most of them make a level that the list
// takes and the list fills up to its capacity on the way. The box that comes is answered
// through its OK button. After each byte the list must keep its rules, and Add must have
// done what the clip-level rules make of what the edit box held: a refusal with its message,
// or the normalised text in its place in the current colour. Enter and Esc end the program
// (OK and Cancel); the user starts it again and goes on with the next byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "cliplevel/cliplevel.h"
#include "colorlist/colorlist_ids.h"
#include "program_run.h"
#include "program_view.h"

namespace {

using namespace hardening;

// What Add makes of the edit box's text: the message of the box it shows, or, with an empty
// message, the text it adds.
struct AddResult {
    std::string refusal;
    std::string added;
};

AddResult expectedAdd(const std::string& edit, const std::vector<std::string>& items) {
    const std::string read = edit.substr(0, 5); // Add reads at most five characters
    const NormalizedClipLevel level = NormalizeClipLevel(read);
    if (!level.Accepted()) return {level.Refusal, ""};
    if (const char* outOfRange = CheckClipLevelRange(level.Text)) return {outOfRange, ""};
    if (FindDuplicateClipLevel(level.Text, items) >= 0) return {DuplicateClipLevelMessage, ""};
    if (items.size() >= static_cast<size_t>(MaxClipLevels)) return {TooManyClipLevelsMessage, ""};
    return {"", level.Text};
}

// The list after an accepted text went into its place.
ListContents withAdded(ListContents list, const std::string& text, COLORREF color) {
    size_t at = 0;
    while (at < list.texts.size() && lstrcmpi(text.c_str(), list.texts[at].c_str()) < 0) ++at;
    list.texts.insert(list.texts.begin() + static_cast<ptrdiff_t>(at), text);
    list.colors.insert(list.colors.begin() + static_cast<ptrdiff_t>(at), color);
    return list;
}

std::string byteName(int b) {
    char name[16];
    std::snprintf(name, sizeof name, "byte 0x%02X", b);
    return name;
}

TEST(TypedBytes, EveryByteTypedIntoTheEditBoxThenAdd) {
    enum class Phase { Type, Add, Check } phase = Phase::Type;
    int b = 1;
    ListContents before;
    std::string edit;
    AddResult expected;
    std::vector<std::string> boxes;
    HWND lastBox = 0;
    std::set<int> endedTheProgram;
    size_t mostItems = 0;
    int tooMany = 0;

    while (b <= 255) {
        ProgramDriver driver;
        ProgramAllocations none;
        phase = Phase::Type;
        const ProgramRunResult run = runProgram(
            driver, none,
            [&] {
                const HWND active = driver.activeWindow();
                if (active == 0) return true;
                if (active != driver.dialog()) {
                    EXPECT_EQ(phase, Phase::Check) << byteName(b) << ": " << seeBox(driver);
                    if (active != lastBox) boxes.push_back(seeBox(driver));
                    lastBox = active;
                    answerBox(driver, Answer::Yes);
                    return true;
                }
                switch (phase) {
                case Phase::Type: {
                    before = listContents(driver);
                    const std::string digits = {static_cast<char>('0' + b / 10 % 10),
                                                static_cast<char>('0' + b % 10)};
                    driver.enterClipLevel(digits);
                    driver.desk().display().typeChar(static_cast<uint8_t>(b));
                    phase = Phase::Add;
                    return true;
                }
                case Phase::Add:
                    edit = driver.editText();
                    // A printable character is typed in behind the digits.
                    if (b >= ' ' && b <= '~') {
                        EXPECT_EQ(edit.size(), 3u) << byteName(b);
                        EXPECT_EQ(edit.back(), static_cast<char>(b)) << byteName(b);
                    }
                    expected = expectedAdd(edit, before.texts);
                    boxes.clear();
                    lastBox = 0; // a new box may get the handle of the last one
                    driver.clickItem(ID_ADD);
                    phase = Phase::Check;
                    return true;
                case Phase::Check: break;
                }
                const std::string at = byteName(b) + ", the edit box held \"" + edit + "\"";
                const ListContents after = listContents(driver);
                if (expected.refusal.empty()) {
                    EXPECT_EQ(boxes, std::vector<std::string>{}) << at;
                    EXPECT_EQ(after, withAdded(before, expected.added, White)) << at;
                } else {
                    EXPECT_EQ(boxes,
                              std::vector<std::string>{boxLine("ERROR", expected.refusal, {"OK"},
                                                               Icon::Exclamation, true)})
                        << at;
                    EXPECT_EQ(after, before) << at;
                    if (expected.refusal == TooManyClipLevelsMessage) ++tooMany;
                }
                EXPECT_EQ(brokenListRule(driver), "") << at;
                mostItems = std::max(mostItems, after.texts.size());
                ++b;
                phase = Phase::Type;
                if (b <= 255) return true;
                driver.clickItem(IDCANCEL);
                return false;
            },
            {.maxIdleRounds = 2000});
        EXPECT_FALSE(run.escaped);
        EXPECT_EQ(run.status, 0) << byteName(b);
        if (b <= 255) {
            // The byte ended the program before Add: the user starts it again.
            EXPECT_EQ(phase, Phase::Add) << byteName(b) << " ended the program";
            endedTheProgram.insert(b);
            ++b;
        }
    }
    // Line feed and Enter press OK, the default button; Esc presses Cancel.
    EXPECT_EQ(endedTheProgram, (std::set<int>{'\n', '\r', 27}));
    // On the way the list filled up, and Add refused the levels beyond its capacity.
    EXPECT_EQ(mostItems, static_cast<size_t>(MaxClipLevels));
    EXPECT_GT(tooMany, 0);
}

} // namespace
