// tlistbox.cpp: the window object of a system list box: its messages as member functions.
//
// Without a window there is no list: every operation answers LB_ERR, and GetCount 0.
#include "classlib/tlistbox.h"

namespace {

// The name of a class the window system already provides, so Register finds it and TControl's
// description with no window procedure is not needed.
char ListBoxClassName[] = "LISTBOX";

} // namespace

const TResponseTable TListBox::ResponseTable{&TControl::ResponseTable, {}};

TListBox::TListBox(TWindowsObject* AParent, int16_t AnId, int16_t X, int16_t Y, int16_t W,
                   int16_t H, TModule* AModule)
    : TControl(AParent, AnId, nullptr, X, Y, W, H, AModule) {
    // Replaces the style TControl's constructor set. With LBS_SORT, AddString places a text by
    // sort order, not at the end.
    Attr.Style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_GROUP | WS_TABSTOP | LBS_SORT |
                 LBS_NOTIFY;
}

TListBox::~TListBox() {}

LPSTR TListBox::GetClassName() {
    return ListBoxClassName;
}

// Answers the index the text landed at; a negative answer means it was not added.
int16_t TListBox::AddString(LPCSTR AString) {
    if (HWindow == 0) return LB_ERR;
    return static_cast<int16_t>(
        SendMessage(HWindow, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(AString)));
}

// LB_INSERTSTRING does not sort even in an LBS_SORT list; an Index of -1 appends.
int16_t TListBox::InsertString(LPCSTR AString, int16_t Index) {
    if (HWindow == 0) return LB_ERR;
    return static_cast<int16_t>(SendMessage(HWindow, LB_INSERTSTRING, static_cast<WPARAM>(Index),
                                            reinterpret_cast<LPARAM>(AString)));
}

// Answers how many items remain; those after Index move down by one.
int16_t TListBox::DeleteString(int16_t Index) {
    if (HWindow == 0) return LB_ERR;
    return static_cast<int16_t>(
        SendMessage(HWindow, LB_DELETESTRING, static_cast<WPARAM>(Index), 0));
}

void TListBox::ClearList() {
    if (HWindow != 0) SendMessage(HWindow, LB_RESETCONTENT, 0, 0);
}

int16_t TListBox::GetCount() {
    if (HWindow == 0) return 0;
    return static_cast<int16_t>(SendMessage(HWindow, LB_GETCOUNT, 0, 0));
}

// No buffer size is passed on, so AString must have room for GetStringLen(Index) + 1 characters.
int16_t TListBox::GetString(LPSTR AString, int16_t Index) {
    if (HWindow == 0 || AString == nullptr) return LB_ERR;
    return static_cast<int16_t>(SendMessage(HWindow, LB_GETTEXT, static_cast<WPARAM>(Index),
                                            reinterpret_cast<LPARAM>(AString)));
}

int16_t TListBox::GetStringLen(int16_t Index) {
    if (HWindow == 0) return LB_ERR;
    return static_cast<int16_t>(SendMessage(HWindow, LB_GETTEXTLEN, static_cast<WPARAM>(Index), 0));
}

// LB_ERR also means that nothing is selected.
int16_t TListBox::GetSelIndex() {
    if (HWindow == 0 || IsMultipleSel()) return LB_ERR;
    return static_cast<int16_t>(SendMessage(HWindow, LB_GETCURSEL, 0, 0));
}

// An Index of -1 clears the selection, and the list box answers LB_ERR although that worked.
int16_t TListBox::SetSelIndex(int16_t Index) {
    if (HWindow == 0 || IsMultipleSel()) return LB_ERR;
    return static_cast<int16_t>(SendMessage(HWindow, LB_SETCURSEL, static_cast<WPARAM>(Index), 0));
}

// The window's style is the truth once the window exists.
BOOL TListBox::IsMultipleSel() {
    // GetSelIndex and SetSelIndex check HWindow first, so Attr.Style only serves callers asking
    // before creation.
    const DWORD style =
        HWindow != 0 ? static_cast<DWORD>(GetWindowLong(HWindow, GWL_STYLE)) : Attr.Style;
    return (style & LBS_MULTIPLESEL) != 0 ? TRUE : FALSE;
}
