// tcolorlistdialog.cpp: filling the list from the table, Add, Delete, the swatch, OK, Cancel.
#include "colorlist/tcolorlistdialog.h"

#include <new>
#include <span>
#include <string>

#include "cliplevel/cliplevel.h"
#include "colorlist/color_words.h"
#include "colorlist/colorlist_ids.h"
#include "commdlg.h"
#include "windows.h"

namespace {

const TResponseEntry ColorListDialogResponses[] = {
    {ID_FIRST + IDCANCEL, Response(&TColorListDialog::Cancel)},
    {ID_FIRST + IDOK, Response(&TColorListDialog::Ok)},
    {ID_FIRST + ID_COLORLIST, Response(&TColorListDialog::HandleColorList)},
    {ID_FIRST + ID_ADD, Response(&TColorListDialog::HandleAdd)},
    {ID_FIRST + ID_DELETE, Response(&TColorListDialog::HandleDelete)},
    {WM_FIRST + WM_PAINT, Response(&TColorListDialog::WMPaint)},
    {WM_FIRST + WM_LBUTTONDOWN, Response(&TColorListDialog::WMLButtonDown)},
    {ID_FIRST + ID_SWATCH, Response(&TColorListDialog::HandleSwatch)},
    {WM_FIRST + WM_DESCRIBEITEM, Response(&TColorListDialog::WMDescribeItem)},
};

// The rectangle of a window in the client coordinates of another.
RECT WindowRectIn(HWND Window, HWND Client) {
    RECT r;
    GetWindowRect(Window, &r);
    POINT TopLeft = {r.left, r.top};
    POINT BottomRight = {r.right, r.bottom};
    ScreenToClient(Client, &TopLeft);
    ScreenToClient(Client, &BottomRight);
    SetRect(&r, TopLeft.x, TopLeft.y, BottomRight.x, BottomRight.y);
    return r;
}

// Our addition, so that the keyboard reaches the swatch as the mouse does: the resource
// makes the swatch's frame a tab stop, and this subclass of it shows the focus there (the
// dialog paints the focus rectangle inside the swatch) and turns Space into a click, which
// it reports to the dialog as WM_COMMAND ID_SWATCH. As on a push button the click comes
// when Space comes up, so that the release does not land in the chooser.
WNDPROC OldSwatchProc = nullptr;
BOOL SwatchSpaceDown = FALSE;

// The dialog repaints the swatch under its frame, and with it the frame.
void InvalidateSwatch(HWND Swatch) {
    const HWND Dialog = GetParent(Swatch);
    const RECT Frame = WindowRectIn(Swatch, Dialog);
    InvalidateRect(Dialog, &Frame, FALSE);
}

LRESULT CALLBACK SwatchWndProc(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    switch (Msg) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        SwatchSpaceDown = FALSE;
        InvalidateSwatch(hWnd);
        break;
    case WM_KEYDOWN:
        if (wParam != VK_SPACE) break;
        SwatchSpaceDown = TRUE;
        return 0;
    case WM_KEYUP:
        if (wParam != VK_SPACE || !SwatchSpaceDown) break;
        SwatchSpaceDown = FALSE;
        // The notification code of a click, as a button reports one.
        SendMessage(GetParent(hWnd), WM_COMMAND, ID_SWATCH, MAKELPARAM(hWnd, BN_CLICKED));
        return 0;
    default: break;
    }
    return CallWindowProc(OldSwatchProc, hWnd, Msg, wParam, lParam);
}

} // namespace

const TResponseTable TColorListDialog::ResponseTable{&TDialog::ResponseTable,
                                                     ColorListDialogResponses};

TColorListDialog::TColorListDialog(TWindowsObject* AParent, LPCSTR AName)
    : TDialog(AParent, AName, nullptr) {
    CloseAllowed = 0;
    CurrentColor = RGB(255, 255, 255);
    SetRectEmpty(&SwatchRect);
    // A child object: its window is made with the dialog's, and the dialog's destruction
    // deletes it. This first place never shows; SetupWindow moves it onto its frame.
    ColorList = new (std::nothrow) TColorListBox(this, ID_COLORLIST, 10, 10, 50, 100);
}

TColorListDialog::~TColorListDialog() {}

BOOL TColorListDialog::CanClose() {
    return CloseAllowed;
}

void TColorListDialog::SetupWindow() {
    TDialog::SetupWindow();
    const HWND Swatch = GetDlgItem(HWindow, ID_SWATCH);
    const WNDPROC Previous = reinterpret_cast<WNDPROC>(GetWindowLongPtr(Swatch, GWLP_WNDPROC));
    if (Previous != nullptr && Previous != SwatchWndProc) {
        OldSwatchProc = Previous;
        SetWindowLongPtr(Swatch, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SwatchWndProc));
    }

    if (ColorList == nullptr || ColorList->HWindow == 0) return;

    const RECT Frame = WindowRectIn(GetDlgItem(HWindow, ID_LISTFRAME), HWindow);
    MoveWindow(ColorList->HWindow, Frame.left, Frame.top, Frame.right - Frame.left,
               Frame.bottom - Frame.top, TRUE);

    for (int16_t i = 0; i < ClipLevelCount && i < MaxClipLevels; ++i)
        ColorList->AddItem(ClipLevelColors[i], FormatClipLevel(ClipLevels[i]).c_str());
}

void TColorListDialog::ShowRefusal(LPCSTR Message) {
    MessageBox(HWindow, Message, "ERROR", MB_OK | MB_ICONEXCLAMATION);
}

// A selection the user makes in the list puts the item's text into the edit box and its
// colour into the swatch.
void TColorListDialog::HandleColorList(TMessage& Msg) {
    if (Msg.LP.Hi != LBN_SELCHANGE) return;
    const int16_t Index =
        static_cast<int16_t>(SendDlgItemMessage(HWindow, ID_COLORLIST, LB_GETCURSEL, 0, 0));
    if (Index < 0) return; // a report without a selection names no item to show

    char Text[ClipLevelTextSize];
    Text[0] = '\0';
    if (SendDlgItemMessage(HWindow, ID_COLORLIST, LB_GETTEXTLEN, Index, 0) < ClipLevelTextSize)
        SendDlgItemMessage(HWindow, ID_COLORLIST, LB_GETTEXT, Index,
                           reinterpret_cast<LPARAM>(Text));
    SetDlgItemText(HWindow, ID_CLIPLEVEL, Text);
    CurrentColor = ColorList->GetItemColor(Index);
    InvalidateRect(HWindow, nullptr, FALSE);
}

// Only the first five typed characters count; the text is checked and normalised, then
// refused when it is out of range, equal to an item's text, or would be one item too many.
void TColorListDialog::HandleAdd(TMessage&) {
    if (ColorList == nullptr) return;
    char Typed[6];
    GetDlgItemText(HWindow, ID_CLIPLEVEL, Typed, sizeof Typed);

    const NormalizedClipLevel Level = NormalizeClipLevel(Typed);
    if (!Level.Accepted()) {
        ShowRefusal(Level.Refusal);
        return;
    }
    if (const char* OutOfRange = CheckClipLevelRange(Level.Text)) {
        ShowRefusal(OutOfRange);
        return;
    }

    // The item texts are short enough to live inside their strings, so reading them takes no
    // memory that could run out.
    std::string ItemTexts[MaxClipLevels];
    char ItemText[ClipLevelTextSize];
    const int16_t Count = ColorList->GetCount();
    const int16_t Read = Count < MaxClipLevels ? Count : MaxClipLevels;
    for (int16_t i = 0; i < Read; ++i) {
        ItemText[0] = '\0';
        if (ColorList->GetStringLen(i) < ClipLevelTextSize) ColorList->GetString(ItemText, i);
        ItemTexts[i] = ItemText;
    }
    if (FindDuplicateClipLevel(Level.Text, std::span<const std::string>(ItemTexts, Read)) >= 0) {
        ShowRefusal(DuplicateClipLevelMessage);
        return;
    }
    if (Count >= MaxClipLevels) {
        ShowRefusal(TooManyClipLevelsMessage);
        return;
    }

    ColorList->AddItem(CurrentColor, Level.Text.c_str());
    InvalidateRect(HWindow, nullptr, FALSE);
}

void TColorListDialog::HandleDelete(TMessage&) {
    if (ColorList == nullptr) return;
    const int16_t Index = ColorList->GetSelIndex();
    if (Index < 0) {
        ShowRefusal("No ClipLevel Selected");
        return;
    }
    char Text[ClipLevelTextSize];
    Text[0] = '\0';
    if (ColorList->GetStringLen(Index) < ClipLevelTextSize) ColorList->GetString(Text, Index);
    char Question[40];
    wsprintf(Question, "Delete %s ClipLevel", Text);
    if (MessageBox(HWindow, Question, "DELETE CLIPLEVEL", MB_YESNO | MB_ICONQUESTION) == IDYES) {
        ColorList->DeleteItem(Index);
        InvalidateRect(HWindow, nullptr, TRUE);
    }
}

// Writes a non-empty list back into the table, in the list's order; entries past the new
// count keep what they held. An empty list leaves the table and the dialog as they are.
void TColorListDialog::Ok(TMessage& Msg) {
    CloseAllowed = 0;
    const int16_t Count = ColorList != nullptr ? ColorList->GetCount() : 0;
    if (Count > 0) {
        CloseAllowed = 1;
        ClipLevelCount = Count;
        char Text[ClipLevelTextSize];
        for (int16_t i = 0; i < Count && i < MaxClipLevels; ++i) {
            ClipLevelColors[i] = ColorList->GetItemColor(i);
            Text[0] = '\0';
            if (ColorList->GetStringLen(i) < ClipLevelTextSize) ColorList->GetString(Text, i);
            ClipLevels[i] = static_cast<uint16_t>(ParseClipLevel(Text));
        }
    }
    TDialog::Ok(Msg);
}

void TColorListDialog::Cancel(TMessage& Msg) {
    CloseAllowed = 1;
    TDialog::Cancel(Msg);
}

// The swatch lies right below the edit box and has its size: the frame of control 105.
void TColorListDialog::WMPaint(TMessage&) {
    PAINTSTRUCT ps;
    HDC PaintDC = BeginPaint(HWindow, &ps);
    HBRUSH Black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));

    SwatchRect = WindowRectIn(GetDlgItem(HWindow, ID_CLIPLEVEL), HWindow);
    OffsetRect(&SwatchRect, 0, SwatchRect.bottom - SwatchRect.top);
    FrameRect(PaintDC, &SwatchRect, Black);
    InflateRect(&SwatchRect, -1, -1);
    HBRUSH Swatch = CreateSolidBrush(CurrentColor);
    FillRect(PaintDC, &SwatchRect, Swatch);
    DeleteObject(Swatch);
    // Our addition: the focus shows inside the swatch while the keyboard is on it.
    if (GetFocus() == GetDlgItem(HWindow, ID_SWATCH)) {
        RECT Focus = SwatchRect;
        InflateRect(&Focus, -1, -1);
        DrawFocusRect(PaintDC, &Focus);
    }

    EndPaint(HWindow, &ps);
}

// A click inside the swatch's frame chooses the colour of the next added clip level; the
// frame line itself and the rest of the dialog do nothing.
void TColorListDialog::WMLButtonDown(TMessage& Msg) {
    const POINT Click = {static_cast<int16_t>(Msg.LP.Lo), static_cast<int16_t>(Msg.LP.Hi)};
    if (!PtInRect(&SwatchRect, Click)) return;
    ChooseCurrentColor();
}

void TColorListDialog::HandleSwatch(TMessage&) {
    ChooseCurrentColor();
}

void TColorListDialog::ChooseCurrentColor() {
    COLORREF CustomColors[16];
    for (COLORREF& Custom : CustomColors) Custom = RGB(255, 255, 255);
    CHOOSECOLOR Choice;
    Choice.lStructSize = CHOOSECOLOR_SIZE16;
    Choice.hwndOwner = HWindow;
    Choice.hInstance = 0;
    Choice.rgbResult = CurrentColor;
    Choice.lpCustColors = CustomColors;
    Choice.Flags = CC_RGBINIT | CC_FULLOPEN | CC_SHOWHELP;
    Choice.lCustData = 0;
    Choice.lpfnHook = nullptr;
    Choice.lpTemplateName = nullptr;
    if (ChooseColor(&Choice) == 1) {
        CurrentColor = Choice.rgbResult;
        InvalidateRect(HWindow, &SwatchRect, FALSE);
    }
}

// The swatch is painted here, over a frame of the resource: a screen reader asks what it
// shows (our addition to the window system, see WM_DESCRIBEITEM) and hears the colour of
// the next level in words.
void TColorListDialog::WMDescribeItem(TMessage& Msg) {
    auto* Question = reinterpret_cast<LPDESCRIBEITEMSTRUCT>(Msg.LParam);
    Msg.Result = 0;
    if (Question == nullptr || Question->itemAction != DIA_DESCRIPTION ||
        Question->hwndItem != GetDlgItem(HWindow, ID_SWATCH))
        return;
    Msg.Result = ColorInWords(CurrentColor, Question->lpszText, Question->cchMax);
}
