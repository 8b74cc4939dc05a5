// program_view.cpp: reading the program's windows and its colour list.
#include "program_view.h"

#include <gtest/gtest.h>

#include <ostream>

#include "classlib/tapplication.h"
#include "cliplevel/cliplevel.h"
#include "colorlist/colorlist_ids.h"
#include "colorlist/tcolorlistdialog.h"

namespace hardening {

TColorListDialog* runningDialog() {
    TApplication* application = GetApplicationObject();
    if (application == nullptr) return nullptr;
    return dynamic_cast<TColorListDialog*>(application->MainWindow);
}

namespace {

const char* iconName(Icon icon) {
    switch (icon) {
    case Icon::Stop: return "stop";
    case Icon::Exclamation: return "exclamation";
    case Icon::Question: return "question";
    case Icon::Unchecked: return "icon unchecked";
    }
    return "";
}

std::string lineOf(const std::string& caption, const std::string& text,
                   const std::vector<std::string>& buttons, const std::string& icon,
                   bool ownedByDialog) {
    std::string line = caption + ": " + text + " [";
    for (size_t i = 0; i < buttons.size(); ++i) line += (i ? " " : "") + buttons[i];
    return line + "] " + icon + (ownedByDialog ? ", owned by the dialog" : ", no owner");
}

// A box's text shows only when its static has room for it.
bool textHasRoom(HWND box) {
    for (HWND child = GetWindow(box, GW_CHILD); child != 0; child = GetWindow(child, GW_HWNDNEXT)) {
        char name[16] = "";
        GetClassName(child, name, sizeof name);
        RECT client{};
        GetClientRect(child, &client);
        if (lstrcmpi(name, "STATIC") == 0) return client.right > 0 && client.bottom > 0;
    }
    return false;
}

} // namespace

std::string seeBox(const ProgramDriver& driver, bool readIcon) {
    ProgramDriver::Box box = driver.activeBox();
    if (!textHasRoom(box.window)) box.text = "(a text with no room to show)";
    std::string icon = readIcon ? "no icon" : iconName(Icon::Unchecked);
    if (readIcon && box.iconColors == StopIcon) icon = iconName(Icon::Stop);
    if (readIcon && box.iconColors == ExclamationIcon) icon = iconName(Icon::Exclamation);
    if (readIcon && box.iconColors == QuestionIcon) icon = iconName(Icon::Question);
    const HWND owner = GetWindow(box.window, GW_OWNER);
    return lineOf(box.caption, box.text, box.buttons, icon, owner != 0 && owner == driver.dialog());
}

std::string boxLine(const std::string& caption, const std::string& text,
                    const std::vector<std::string>& buttons, Icon icon, bool ownedByDialog) {
    return lineOf(caption, text, buttons, iconName(icon), ownedByDialog);
}

void answerBox(ProgramDriver& driver, Answer answer) {
    const HWND box = driver.activeWindow();
    const char* wanted = answer == Answer::Yes ? "Yes" : "No";
    if (driver.button(box, wanted) != 0)
        driver.answerBox(wanted);
    else if (driver.button(box, "OK") != 0)
        driver.answerBox("OK");
    else
        ADD_FAILURE() << "a box without a button to answer it: " << seeBox(driver);
}

std::string errorText(int code) {
    return "Error received: error code = " + std::to_string(code) + "\nOK to proceed ?";
}

bool isMessageBox(const ProgramDriver& driver, HWND window) {
    if (window == 0 || window == driver.dialog()) return false;
    const std::string title = driver.title(window);
    return title != ChooserTitle;
}

ListContents listContents(const ProgramDriver& driver) {
    ListContents list;
    list.texts = driver.itemTexts();
    TColorListDialog* dialog = runningDialog();
    for (size_t i = 0; i < list.texts.size(); ++i)
        list.colors.push_back(dialog != nullptr && dialog->ColorList != nullptr
                                  ? dialog->ColorList->GetItemColor(static_cast<int16_t>(i))
                                  : 0xFFFFFFFF);
    return list;
}

void PrintTo(const ListContents& list, std::ostream* os) {
    *os << "{";
    for (size_t i = 0; i < list.texts.size(); ++i)
        *os << (i ? ", " : "") << list.texts[i] << "/" << std::hex << list.colors[i] << std::dec;
    *os << "}";
}

std::string brokenListRule(const ProgramDriver& driver, bool checkPaint) {
    const HWND list = GetDlgItem(driver.dialog(), ID_COLORLIST);
    if (list == 0) return "the dialog has no list";
    const auto count = static_cast<int16_t>(SendMessage(list, LB_GETCOUNT, 0, 0));
    if (count < 0 || count > MaxClipLevels)
        return "the list holds " + std::to_string(count) + " items";
    const ListContents contents = listContents(driver);
    for (size_t i = 0; i < contents.texts.size(); ++i) {
        const std::string& text = contents.texts[i];
        const std::string at = "item " + std::to_string(i) + " \"" + text + "\"";
        if (text.size() > 8 || text.find('.') == std::string::npos || text.back() != '%')
            return at + " is no clip-level text";
        if (i > 0 && lstrcmpi(contents.texts[i - 1].c_str(), text.c_str()) <= 0)
            return at + " does not come after \"" + contents.texts[i - 1] + "\"";
        if (contents.colors[i] == 0xFFFFFFFF) return at + " has no colour";
    }
    if (!checkPaint) return "";
    const std::vector<COLORREF> painted = driver.itemSwatchColors();
    const auto top = static_cast<int16_t>(SendMessage(list, LB_GETTOPINDEX, 0, 0));
    for (size_t k = 0; k < painted.size(); ++k) {
        const size_t i = static_cast<size_t>(top) + k;
        if (i < contents.colors.size() && painted[k] != contents.colors[i])
            return "item " + std::to_string(i) + " is painted in another colour than its own";
    }
    return "";
}

} // namespace hardening
