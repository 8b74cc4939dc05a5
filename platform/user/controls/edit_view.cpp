// edit_view.cpp: how the edit control's text is measured and laid out, how the caret and the
// repaint follow each change, and how the parent hears of it.
#include <new>

#include "edit_state.h"
#include "user/access_events.h"

namespace user::edit {
namespace {

Align alignOf(DWORD style) {
    if (style & ES_RIGHT) return Align::Right;
    if (style & ES_CENTER) return Align::Center;
    return Align::Left;
}

DWORD styleOf(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

// Whether text of these characters would still end TextMargin pixels before the right edge.
FitsFn widthLimit(HWND hwnd, const EditState& s) {
    if (styleOf(hwnd) & ES_AUTOHSCROLL) return nullptr;
    RECT client{};
    GetClientRect(hwnd, &client);
    const int room = client.right - 2 * TextMargin;
    const std::array<int, 256> widths = s.charWidth;
    const char password = s.passwordChar;
    return [widths, room, password](std::string_view text) {
        int width = 0;
        for (char c : text) width += widths[static_cast<unsigned char>(password ? password : c)];
        return width <= room;
    };
}

char upper1252(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 0x20);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char>(c - 0x20);
    switch (c) {
    case 0x9A: return static_cast<char>(0x8A);
    case 0x9C: return static_cast<char>(0x8C);
    case 0x9E: return static_cast<char>(0x8E);
    case 0xFF: return static_cast<char>(0x9F);
    default: return static_cast<char>(c);
    }
}

char lower1252(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c + 0x20);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char>(c + 0x20);
    switch (c) {
    case 0x8A: return static_cast<char>(0x9A);
    case 0x8C: return static_cast<char>(0x9C);
    case 0x8E: return static_cast<char>(0x9E);
    case 0x9F: return static_cast<char>(0xFF);
    default: return static_cast<char>(c);
    }
}

} // namespace

bool measureFont(EditState& s) {
    // The screen's DC measures without drawing anywhere.
    const HDC hdc = GetDC(0);
    if (!hdc) return false;
    if (s.font) SelectObject(hdc, s.font);
    for (int c = 0; c < 256; ++c) {
        const char ch = static_cast<char>(c);
        s.charWidth[static_cast<size_t>(c)] = LOWORD(GetTextExtent(hdc, &ch, 1));
    }
    TEXTMETRIC tm{};
    s.cellHeight = GetTextMetrics(hdc, &tm) ? tm.tmHeight : 0;
    ReleaseDC(0, hdc);
    return true;
}

std::string shownText(const EditState& s) {
    if (s.passwordChar) return std::string(s.text.text().size(), s.passwordChar);
    return s.text.text();
}

LineLayout layoutOf(HWND hwnd, const EditState& s) {
    RECT client{};
    GetClientRect(hwnd, &client);
    const DWORD style = styleOf(hwnd);
    LineLayout layout;
    layout.clientWidth = client.right;
    layout.clientHeight = client.bottom;
    layout.cellHeight = s.cellHeight;
    layout.align = alignOf(style);
    layout.autoScroll = (style & ES_AUTOHSCROLL) != 0;
    const std::string shown = shownText(s);
    layout.advances.reserve(shown.size());
    for (char c : shown) layout.advances.push_back(s.charWidth[static_cast<unsigned char>(c)]);
    layout.firstVisible = layout.autoScroll ? s.firstVisible : 0;
    return layout;
}

// Without memory to lay the text out the scrolling and the caret stay where they were; the
// control is repainted all the same, and a change goes on to be reported.
void refresh(HWND hwnd, EditState& s) {
    try {
        LineLayout layout = layoutOf(hwnd, s);
        s.firstVisible = scrollToShow(layout, s.text.caret());
        layout.firstVisible = s.firstVisible;
        if (s.focused)
            SetCaretPos(static_cast<int16_t>(layout.xOf(s.text.caret())),
                        static_cast<int16_t>(layout.top()));
        offerSelection(s);
    } catch (const std::bad_alloc&) {
    }
    InvalidateRect(hwnd, nullptr, FALSE);
    accessEvent(AccessEvent::CaretMoved, hwnd, s.text.caret());
}

void notifyParent(HWND hwnd, WORD code) {
    const HWND parent = GetParent(hwnd);
    if (!parent) return;
    SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(hwnd)),
                MAKELPARAM(hwnd, code));
}

bool showChange(HWND hwnd, EditState& s) {
    accessEvent(AccessEvent::TextChanged, hwnd);
    refresh(hwnd, s);
    notifyParent(hwnd, EN_UPDATE);
    if (!IsWindow(hwnd)) return false;
    UpdateWindow(hwnd);
    notifyParent(hwnd, EN_CHANGE);
    return IsWindow(hwnd) != FALSE;
}

void beep() {
    MessageBeep(MB_OK);
}

std::string convertCase(HWND hwnd, std::string text) {
    const DWORD style = styleOf(hwnd);
    if (style & ES_UPPERCASE) {
        for (char& c : text) c = upper1252(static_cast<unsigned char>(c));
    } else if (style & ES_LOWERCASE) {
        for (char& c : text) c = lower1252(static_cast<unsigned char>(c));
    }
    return text;
}

bool insertText(HWND hwnd, EditState& s, std::string_view insert, ChangeKind kind, Source from) {
    if (from == Source::User && s.readOnly) {
        beep();
        return true;
    }
    InsertResult result;
    try {
        result = s.text.replaceSelection(insert, widthLimit(hwnd, s), kind);
    } catch (const std::bad_alloc&) {
        notifyParent(hwnd, EN_ERRSPACE);
        return IsWindow(hwnd) != FALSE;
    }
    if (result.changed && !showChange(hwnd, s)) return false;
    if (result.cut) {
        if (from == Source::User) beep();
        notifyParent(hwnd, EN_MAXTEXT);
    }
    return IsWindow(hwnd) != FALSE;
}

} // namespace user::edit
