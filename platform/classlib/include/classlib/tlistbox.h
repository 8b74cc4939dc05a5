// tlistbox.h: the window object of a system list box.
#pragma once

#include "classlib/tcontrol.h"

class TListBox : public TControl {
public:
    // Attr.Style starts as WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_GROUP |
    // WS_TABSTOP | LBS_SORT | LBS_NOTIFY (0x50A30003) and may be changed until the window
    // exists.
    TListBox(TWindowsObject* AParent, int16_t AnId, int16_t X, int16_t Y, int16_t W, int16_t H,
             TModule* AModule = nullptr);
    ~TListBox() override;

    LPSTR GetClassName() override;

    int16_t AddString(LPCSTR AString);                   // LB_ADDSTRING: the new index
    int16_t InsertString(LPCSTR AString, int16_t Index); // LB_INSERTSTRING, -1 appends
    int16_t DeleteString(int16_t Index);                 // LB_DELETESTRING: items left
    void ClearList();                                    // LB_RESETCONTENT
    int16_t GetCount();                                  // LB_GETCOUNT
    int16_t GetString(LPSTR AString, int16_t Index);     // LB_GETTEXT: the length, -1
    int16_t GetStringLen(int16_t Index);                 // LB_GETTEXTLEN
    int16_t GetSelIndex();                               // LB_GETCURSEL, -1 when none
    int16_t SetSelIndex(int16_t Index);                  // LB_SETCURSEL, no notification

    const TResponseTable& GetResponseTable() const override { return ResponseTable; }
    static const TResponseTable ResponseTable;

private:
    // The selection operations answer -1 at once for a multiple-selection list.
    BOOL IsMultipleSel();
};
