// tcolorlistbox.cpp: the colour list box: order, colours, painting and recolouring.
#include "colorlist/tcolorlistbox.h"

#include <new>

#include "cliplevel/cliplevel.h"
#include "colorlist/color_words.h"
#include "commdlg.h"
#include "windows.h"

namespace {

const TResponseEntry ColorListBoxResponses[] = {
    {WM_FIRST + WM_PAINT, Response(&TColorListBox::WMPaint)},
    {WM_FIRST + WM_VSCROLL, Response(&TColorListBox::WMVScroll)},
    {WM_FIRST + WM_LBUTTONDOWN, Response(&TColorListBox::WMLButtonDown)},
    {WM_FIRST + WM_KEYDOWN, Response(&TColorListBox::WMKeyDown)},
    {WM_FIRST + WM_KEYUP, Response(&TColorListBox::WMKeyUp)},
    {WM_FIRST + WM_KILLFOCUS, Response(&TColorListBox::WMKillFocus)},
    {WM_FIRST + WM_DESCRIBEITEM, Response(&TColorListBox::WMDescribeItem)},
};

} // namespace

const TResponseTable TColorListBox::ResponseTable{&TListBox::ResponseTable, ColorListBoxResponses};

TColorListBox::TColorListBox(TWindowsObject* AParent, int16_t AnId, int16_t X, int16_t Y, int16_t W,
                             int16_t H)
    : TListBox(AParent, AnId, X, Y, W, H, nullptr) {
    ListId = AnId;
    SpaceDown = FALSE;
    SetRect(&ListRect, X, Y, X + W, Y + H);

    // The control has no window yet, so the reports have no owner; construction goes on.
    ItemColors = new (std::nothrow) COLORREF[MaxClipLevels];
    if (ItemColors == nullptr)
        MessageBox(0, "NO COLORREF MEMORY", "MEMORY ERROR", MB_OK | MB_ICONEXCLAMATION);
    ItemRects = new (std::nothrow) RECT[MaxClipLevels];
    if (ItemRects == nullptr)
        MessageBox(0, "NO LIST RECT MEMORY", "MEMORY ERROR", MB_OK | MB_ICONEXCLAMATION);
    else
        for (int16_t i = 0; i < MaxClipLevels; ++i) SetRectEmpty(&ItemRects[i]);

    // The list orders its items itself and paints them itself, and keeps the scroll bar
    // in place while all items fit.
    Attr.Style &= ~LBS_SORT;
    Attr.Style |= LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_DISABLENOSCROLL;
}

TColorListBox::~TColorListBox() {
    delete[] ItemColors;
    delete[] ItemRects;
}

BOOL TColorListBox::FitsItemText(LPCSTR Text) const {
    return Text != nullptr && lstrlen(Text) < ClipLevelTextSize;
}

COLORREF TColorListBox::GetItemColor(int16_t Index) {
    if (!HasItemArrays() || Index < 0 || Index >= GetCount()) return 0xFFFFFFFF;
    return ItemColors[Index];
}

COLORREF TColorListBox::GetSelColor() {
    const int16_t Index = GetSelIndex();
    if (Index < 0) return static_cast<COLORREF>(static_cast<LONG>(Index));
    return GetItemColor(Index);
}

int16_t TColorListBox::SetItemColor(COLORREF Color, int16_t Index) {
    if (!HasItemArrays() || Index < 0 || Index >= GetCount()) return -1;
    ItemColors[Index] = Color;
    return Index;
}

// Every stored swatch goes, not only those of the present items: a deleted item's swatch
// stays stored at its index, and would take the click of an item added there later before
// that item is ever painted.
void TColorListBox::ClearItems() {
    const int16_t Count = GetCount();
    if (HasItemArrays())
        for (int16_t i = 0; i < MaxClipLevels; ++i) {
            SetRectEmpty(&ItemRects[i]);
            if (i < Count) ItemColors[i] = 0;
        }
    ClearList();
}

int16_t TColorListBox::DeleteItem(int16_t Index) {
    const int16_t Count = GetCount();
    if (Index < 0 || Index >= Count) return -1;
    if (!HasItemArrays()) return DeleteString(Index);
    const COLORREF Deleted = ItemColors[Index];
    for (int16_t j = Index; j < Count - 1; ++j) ItemColors[j] = ItemColors[j + 1];
    const int16_t Result = DeleteString(Index);
    if (Result < 0) {
        // The control kept the item: so does the colour list.
        for (int16_t j = Count - 1; j > Index; --j) ItemColors[j] = ItemColors[j - 1];
        ItemColors[Index] = Deleted;
    }
    return Result;
}

// Items stand in descending order of their texts as the window system compares them,
// without regard to letter case; an equal text is refused.
int16_t TColorListBox::GetInsertIndex(LPCSTR Text) {
    const int16_t Count = GetCount();
    char ItemText[ClipLevelTextSize];
    for (int16_t i = 0; i < Count; ++i) {
        ItemText[0] = '\0';
        if (GetStringLen(i) < ClipLevelTextSize) GetString(ItemText, i);
        const int Order = lstrcmpi(Text, ItemText);
        if (Order == 0) return -1;
        if (Order > 0) return i;
    }
    return Count;
}

int16_t TColorListBox::AddItem(COLORREF Color, LPCSTR Text) {
    if (!HasItemArrays()) return LB_ERRSPACE;
    if (!FitsItemText(Text)) return LB_ERR;
    const int16_t Position = GetInsertIndex(Text);
    const int16_t Count = GetCount();
    if (Position < 0) return Position;
    if (Count >= MaxClipLevels) return LB_ERRSPACE;
    if (Position < Count) {
        MakeRoomForColor(Color, Position, Count);
        return KeepColorsOf(InsertString(Text, Position), Position, Count);
    }
    ItemColors[Count] = Color;
    return AddString(Text);
}

// Inserts at the caller's place without looking at the order; -1 appends.
int16_t TColorListBox::InsertItem(COLORREF Color, LPCSTR Text, int16_t Index) {
    const int16_t Count = GetCount();
    if (Index != -1 && (Index < 0 || Index >= Count)) return -10;
    if (!HasItemArrays() || Count >= MaxClipLevels) return LB_ERRSPACE;
    if (!FitsItemText(Text)) return LB_ERR;
    if (Index == -1) {
        ItemColors[Count] = Color;
        return InsertString(Text, -1);
    }
    MakeRoomForColor(Color, Index, Count);
    return KeepColorsOf(InsertString(Text, Index), Index, Count);
}

// The colour goes in before the control gets the new item, so that from the moment the
// control counts the item it has its colour.
void TColorListBox::MakeRoomForColor(COLORREF Color, int16_t Index, int16_t Count) {
    for (int16_t k = Count; k > Index; --k) ItemColors[k] = ItemColors[k - 1];
    ItemColors[Index] = Color;
}

// An insertion the control declined (no room for the text, an error) leaves the items as
// they were: their colours move back to where they stood.
int16_t TColorListBox::KeepColorsOf(int16_t Result, int16_t Index, int16_t Count) {
    if (Result < 0)
        for (int16_t k = Index; k < Count; ++k) ItemColors[k] = ItemColors[k + 1];
    return Result;
}

// The control draws no item itself: every visible item is painted here, a framed swatch of
// its colour in the left half and its text to the right of the middle.
void TColorListBox::WMPaint(TMessage&) {
    HBRUSH Black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    PAINTSTRUCT ps;
    HDC PaintDC = BeginPaint(HWindow, &ps);

    // The window rectangle in the control's own client coordinates: (-1, -1) at the top
    // left with the one-pixel border, by which every item rectangle is moved.
    GetWindowRect(GetDlgItem(Parent->HWindow, ListId), &ListRect);
    POINT TopLeft = {ListRect.left, ListRect.top};
    POINT BottomRight = {ListRect.right, ListRect.bottom};
    ScreenToClient(HWindow, &TopLeft);
    ScreenToClient(HWindow, &BottomRight);
    SetRect(&ListRect, TopLeft.x, TopLeft.y, BottomRight.x, BottomRight.y);

    const int16_t Top =
        static_cast<int16_t>(SendDlgItemMessage(Parent->HWindow, ListId, LB_GETTOPINDEX, 0, 0));
    char ItemText[ClipLevelTextSize];
    for (int16_t i = Top; HasItemArrays() && i >= 0 && i < GetCount() && i < MaxClipLevels; ++i) {
        RECT r;
        SendDlgItemMessage(Parent->HWindow, ListId, LB_GETITEMRECT, i,
                           reinterpret_cast<LPARAM>(&r));
        OffsetRect(&r, ListRect.left, ListRect.top);
        if (ListRect.bottom < r.bottom) break;
        r.right = static_cast<int16_t>((r.left + r.right) / 2);
        FrameRect(PaintDC, &r, Black);
        CopyRect(&ItemRects[i], &r);
        InflateRect(&r, -1, -1);
        HBRUSH ItemBrush = CreateSolidBrush(ItemColors[i]);
        FillRect(PaintDC, &r, ItemBrush);
        DeleteObject(ItemBrush);
        ItemText[0] = '\0';
        if (GetStringLen(i) < ClipLevelTextSize) GetString(ItemText, i);
        TextOut(PaintDC, r.right + 10, r.top, ItemText, lstrlen(ItemText));
    }
    EndPaint(HWindow, &ps);
}

// The window system cannot know what is painted here; a screen reader asks (our addition to
// the window system, see WM_DESCRIBEITEM), and each item tells its colour in words.
void TColorListBox::WMDescribeItem(TMessage& Msg) {
    auto* Question = reinterpret_cast<LPDESCRIBEITEMSTRUCT>(Msg.LParam);
    Msg.Result = 0;
    if (Question == nullptr || Question->itemAction != DIA_DESCRIPTION) return;
    const COLORREF Color = GetItemColor(Question->itemID);
    if (Question->itemID < 0 || Color == 0xFFFFFFFF) return;
    Msg.Result = ColorInWords(Color, Question->lpszText, Question->cchMax);
}

// Every scroll action repaints the whole list, so ItemRects follows the new top index.
void TColorListBox::WMVScroll(TMessage& Msg) {
    InvalidateRect(HWindow, nullptr, FALSE);
    TWindow::WMVScroll(Msg);
}

// A click on an item's swatch recolours that item through the colour chooser; any other
// click is the control's own.
void TColorListBox::WMLButtonDown(TMessage& Msg) {
    const int16_t Count = GetCount();
    const int16_t Top =
        static_cast<int16_t>(SendDlgItemMessage(Parent->HWindow, ListId, LB_GETTOPINDEX, 0, 0));
    const POINT Click = {static_cast<int16_t>(Msg.LP.Lo), static_cast<int16_t>(Msg.LP.Hi)};

    int16_t Hit = -1;
    for (int16_t i = Top; HasItemArrays() && i >= 0 && i < Count && i < MaxClipLevels; ++i)
        if (PtInRect(&ItemRects[i], Click)) {
            Hit = i;
            break;
        }
    if (Hit < 0) {
        TWindow::WMLButtonDown(Msg);
        return;
    }

    ChooseItemColor(Hit);
    // The selection made here is not reported: the dialog's edit box and swatch stay.
    SetSelIndex(Hit);
}

// Our addition: Space in the list recolours the selected item, the same as a click on its
// swatch, and selects nothing new. As on a push button it acts when the key comes up, so
// that the release does not land in the chooser.
void TColorListBox::WMKeyDown(TMessage& Msg) {
    if (Msg.WParam != VK_SPACE) {
        DefWndProc(Msg);
        return;
    }
    SpaceDown = TRUE;
}

void TColorListBox::WMKeyUp(TMessage& Msg) {
    if (Msg.WParam != VK_SPACE || !SpaceDown) {
        DefWndProc(Msg);
        return;
    }
    SpaceDown = FALSE;
    const int16_t Index = GetSelIndex();
    if (Index >= 0) ChooseItemColor(Index);
}

// A Space that went down here and comes up elsewhere chooses nothing.
void TColorListBox::WMKillFocus(TMessage& Msg) {
    SpaceDown = FALSE;
    DefWndProc(Msg);
}

void TColorListBox::ChooseItemColor(int16_t Index) {
    if (!HasItemArrays() || Index < 0 || Index >= GetCount() || Index >= MaxClipLevels) return;
    COLORREF CustomColors[16];
    for (COLORREF& Custom : CustomColors) Custom = RGB(255, 255, 255);
    CHOOSECOLOR Choice;
    Choice.lStructSize = CHOOSECOLOR_SIZE16;
    Choice.hwndOwner = HWindow;
    Choice.hInstance = 0;
    Choice.rgbResult = ItemColors[Index];
    Choice.lpCustColors = CustomColors;
    Choice.Flags = CC_RGBINIT | CC_FULLOPEN | CC_SHOWHELP;
    Choice.lCustData = 0;
    Choice.lpfnHook = nullptr;
    Choice.lpTemplateName = nullptr;
    if (ChooseColor(&Choice) == 1 && Index < GetCount()) {
        ItemColors[Index] = Choice.rgbResult;
        InvalidateRect(HWindow, &ItemRects[Index], FALSE);
    }
}
