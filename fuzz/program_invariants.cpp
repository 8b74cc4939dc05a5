// program_invariants.cpp: the rules of the list, its colours and the table, checked through
// the window system as the program's own code would read them.
#include "program_invariants.h"

#include <cstdio>
#include <cstdlib>

#include "classlib/twindowsobject.h"
#include "cliplevel/cliplevel.h"
#include "colorlist/colorlist_ids.h"
#include "colorlist/tcolorlistbox.h"
#include "windows.h"

namespace fuzz {

namespace {

constexpr const char* DialogTitle = "ColorLevels To Choose From";

[[noreturn]] void broken(const char* rule, const std::string& detail) {
    std::fprintf(stderr, "program rule broken: %s (%s)\n", rule, detail.c_str());
    std::abort();
}

// The detail is built only when the rule is broken: the list is checked after every action.
template <typename Detail> void require(bool holds, const char* rule, Detail detail) {
    if (!holds) broken(rule, detail());
}

void require(bool holds, const char* rule) {
    if (!holds) broken(rule, "");
}

std::string itemDetail(int index, const std::string& text) {
    return "item " + std::to_string(index) + " \"" + text + "\"";
}

} // namespace

ClipLevelTable ClipLevelTable::current() {
    ClipLevelTable table;
    table.count = ClipLevelCount;
    table.levels.assign(ClipLevels, ClipLevels + MaxClipLevels);
    table.colors.assign(ClipLevelColors, ClipLevelColors + MaxClipLevels);
    return table;
}

bool ClipLevelTable::isCurrent() const {
    if (ClipLevelCount != count) return false;
    for (int i = 0; i < MaxClipLevels; ++i)
        if (ClipLevels[i] != levels[static_cast<size_t>(i)] ||
            ClipLevelColors[i] != colors[static_cast<size_t>(i)])
            return false;
    return true;
}

void ClipLevelTable::restore() const {
    ClipLevelCount = count;
    for (int i = 0; i < MaxClipLevels; ++i) {
        ClipLevels[i] = levels[static_cast<size_t>(i)];
        ClipLevelColors[i] = colors[static_cast<size_t>(i)];
    }
}

bool checkRunningProgram(const ClipLevelTable& atStart, ListContents& list) {
    const HWND dialog = FindWindow(nullptr, DialogTitle);
    if (dialog == 0) return false;
    const HWND listBox = GetDlgItem(dialog, ID_COLORLIST);
    require(listBox != 0, "the dialog has its list box");
    auto* colorList = dynamic_cast<TColorListBox*>(TWindowsObject::FromHandle(listBox));
    require(colorList != nullptr, "the list box is the dialog's colour list object");

    require(atStart.isCurrent(), "the table is untouched until OK writes it");

    const LRESULT count = SendMessage(listBox, LB_GETCOUNT, 0, 0);
    require(count >= 0 && count <= MaxClipLevels, "the list holds 0 to 64 items",
            [&] { return std::to_string(count); });

    list.texts.clear();
    list.colors.clear();
    for (int i = 0; i < count; ++i) {
        const LRESULT length = SendMessage(listBox, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
        require(length >= 0 && length < ClipLevelTextSize, "an item text has at most 8 characters",
                [&] {
                    return std::string("item " + std::to_string(i) + " of length " +
                                       std::to_string(length));
                });
        char buffer[ClipLevelTextSize + 8] = {};
        SendMessage(listBox, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
        const std::string text(buffer);
        require(static_cast<LRESULT>(text.size()) == length, "LB_GETTEXT gives LB_GETTEXTLEN",
                [&] { return itemDetail(i, text); });
        require(text.find('.') != std::string::npos && !text.empty() && text.back() == '%',
                "an item text contains a point and ends with a percent sign",
                [&] { return itemDetail(i, text); });
        const int32_t tenths = ParseClipLevel(text);
        require(tenths >= 0 && tenths <= 65535, "an item reads back into a table entry",
                [&] { return itemDetail(i, text); });
        if (i > 0)
            require(lstrcmpi(list.texts.back().c_str(), text.c_str()) > 0,
                    "the items descend in lstrcmpi order without equal texts", [&] {
                        return std::string("\"" + list.texts.back() + "\" before " +
                                           itemDetail(i, text));
                    });

        const COLORREF color = colorList->GetItemColor(static_cast<int16_t>(i));
        require(color != 0xFFFFFFFF && (color & 0xFF000000) == 0, "every item has a colour",
                [&] { return itemDetail(i, text); });
        list.texts.push_back(text);
        list.colors.push_back(color);
    }
    require(colorList->GetItemColor(static_cast<int16_t>(count)) == 0xFFFFFFFF,
            "the colour query past the last item fails");
    return true;
}

} // namespace fuzz
