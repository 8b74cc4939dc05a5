// program_view.h: what the hardening tests read of the running program: the windows by their
// titles, the boxes as the user sees them, and the colour list with the rules it must keep
// whatever the user or the memory does.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "program_driver.h"
#include "windows.h"

class TColorListDialog;

namespace hardening {

inline constexpr char ChooserTitle[] = "Color";
inline constexpr char ApplicationName[] = "QUORVALENT";

inline constexpr COLORREF Red = RGB(255, 0, 0), Yellow = RGB(255, 255, 0), Green = RGB(0, 255, 0),
                          Cyan = RGB(0, 255, 255), White = RGB(255, 255, 255), Black = RGB(0, 0, 0),
                          Blue = RGB(0, 0, 255);

inline const std::vector<std::string> BuiltInTexts = {"60.7%", "50.0%", "36.8%", "13.5%"};
inline const std::vector<COLORREF> BuiltInColors = {Red, Yellow, Green, Cyan};

// The colours of a box's icon square: the exclamation mark is black on a yellow disc, the
// stop sign white on a red disc, the question mark blue on a white disc.
inline const std::set<COLORREF> ExclamationIcon = {White, Black, Yellow};
inline const std::set<COLORREF> StopIcon = {White, Black, Red};
inline const std::set<COLORREF> QuestionIcon = {White, Black, Blue};

// The colour list dialog object of the program running now, or null.
TColorListDialog* runningDialog();

// The active message box as the user sees it, in one line: its caption, text, buttons,
// icon and owner, as in "ERROR: No Clip Level [OK] exclamation, owned by the dialog".
// Without readIcon the icon is left out ("icon unchecked"): a paint that ran out of memory
// may have left it undrawn.
std::string seeBox(const ProgramDriver& driver, bool readIcon = true);
// The same line for a box as the tests expect it.
enum class Icon { Stop, Exclamation, Question, Unchecked };
std::string boxLine(const std::string& caption, const std::string& text,
                    const std::vector<std::string>& buttons, Icon icon, bool ownedByDialog);

// Answers the active box through its own buttons: Yes or No where it asks, OK where it
// only tells.
enum class Answer { Yes, No };
void answerBox(ProgramDriver& driver, Answer answer);

// The text of the class library's error box for a code.
std::string errorText(int code);

// Whether the active window is a message box (not the dialog, not the chooser).
bool isMessageBox(const ProgramDriver& driver, HWND window);

// The list as the program holds it: the texts of the control and the colours the list box
// object keeps for them (0xFFFFFFFF where it keeps none).
struct ListContents {
    std::vector<std::string> texts;
    std::vector<COLORREF> colors;
    bool operator==(const ListContents&) const = default;
};
ListContents listContents(const ProgramDriver& driver);
void PrintTo(const ListContents& list, std::ostream* os);

// The rules the list keeps at all times: at most 64 items; every text a clip-level text (at
// most 8 characters, a ".", a "%" at the end); the texts in strictly descending order as
// lstrcmpi compares them, so no two are equal; a colour for every item; and, when asked,
// every visible item painted in its own colour (a paint that ran out of memory leaves the
// pixels as they were until the next one). Returns what is broken, or an empty text.
std::string brokenListRule(const ProgramDriver& driver, bool checkPaint = true);

} // namespace hardening
