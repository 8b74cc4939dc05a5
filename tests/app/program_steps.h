// program_steps.h: what the whole-program tests share: the colours and the built-in list as
// the user sees them, and the user's steps that several behaviours are made of.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "colorlist/colorlist_ids.h"
#include "program_driver.h"
#include "windows.h"

namespace program_steps {

inline constexpr COLORREF Red = RGB(255, 0, 0), Yellow = RGB(255, 255, 0), Green = RGB(0, 255, 0),
                          Cyan = RGB(0, 255, 255), White = RGB(255, 255, 255), Black = RGB(0, 0, 0),
                          Blue = RGB(0, 0, 255), Violet = RGB(128, 0, 255);

inline const std::vector<std::string> BuiltInTexts = {"60.7%", "50.0%", "36.8%", "13.5%"};
inline const std::vector<COLORREF> BuiltInColors = {Red, Yellow, Green, Cyan};

// The colours the user sees in a message box's icon square (its corners show the box's
// white background): the exclamation mark is a black sign on a yellow disc, the question
// mark a blue sign on a white disc, the stop sign a white bar on a red disc.
inline const std::set<COLORREF> ExclamationIcon = {White, Black, Yellow};
inline const std::set<COLORREF> QuestionIcon = {White, Black, Blue};
inline const std::set<COLORREF> StopIcon = {White, Black, Red};

inline constexpr char DialogTitle[] = "ColorLevels To Choose From";

// One step: the user types text into the clip-level edit box and clicks Add.
inline ProgramDriver& typeAndAdd(ProgramDriver& program, std::string text) {
    return program.then([&program, text] {
        program.enterClipLevel(text);
        program.click(program.item(program.dialog(), ID_ADD));
    });
}

// The steps of a refusal: the box appears over the dialog, with the caption "ERROR", the
// message, OK alone and the exclamation icon; the user clicks OK and is back in the dialog.
inline ProgramDriver& expectRefusal(ProgramDriver& program, std::string message) {
    return program.waitForWindow("ERROR")
        .then([&program, message] {
            const ProgramDriver::Box box = program.activeBox();
            EXPECT_EQ(box.text, message);
            EXPECT_EQ(box.buttons, std::vector<std::string>{"OK"});
            EXPECT_EQ(box.iconColors, ExclamationIcon);
            EXPECT_EQ(GetWindow(box.window, GW_OWNER), program.dialog()) << "owned by the dialog";
            program.answerBox("OK");
        })
        .waitForDialog();
}

// One step: the user clicks the text half of the item that reads text.
inline ProgramDriver& selectItem(ProgramDriver& program, std::string text) {
    return program.then([&program, text] {
        const std::vector<std::string> texts = program.shownItemTexts();
        const auto found = std::find(texts.begin(), texts.end(), text);
        ASSERT_NE(found, texts.end()) << "no item " << text;
        program.click(program.item(program.dialog(), ID_COLORLIST),
                      program.itemTextPoint(static_cast<int>(found - texts.begin())));
    });
}

// The steps of deleting an item: the user selects it, clicks Delete and answers Yes.
inline ProgramDriver& deleteItem(ProgramDriver& program, std::string text) {
    selectItem(program, text);
    return program.then([&program] { program.click(program.item(program.dialog(), ID_DELETE)); })
        .waitForWindow("DELETE CLIPLEVEL")
        .then([&program] { program.answerBox("Yes"); })
        .waitForDialog();
}

// What the user sees of the dialog, to check that a step changed nothing.
struct DialogView {
    std::vector<std::string> texts;
    std::vector<COLORREF> colors;
    std::string edit;
    COLORREF swatch = 0;
    bool operator==(const DialogView&) const = default;
};

inline DialogView viewOf(const ProgramDriver& program) {
    return {program.shownItemTexts(), program.itemSwatchColors(), program.editText(),
            program.swatchColor()};
}

inline void PrintTo(const DialogView& view, std::ostream* os) {
    *os << "{items";
    for (size_t i = 0; i < view.texts.size(); ++i) *os << " " << view.texts[i];
    *os << "; swatches" << std::hex;
    for (COLORREF c : view.colors) *os << " " << c;
    *os << "; edit \"" << view.edit << "\"; swatch " << view.swatch << std::dec << "}";
}

} // namespace program_steps
