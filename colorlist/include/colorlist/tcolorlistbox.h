// tcolorlistbox.h: a list box of clip-level texts, each painted beside a swatch of its colour.
#pragma once

#include "classlib/tlistbox.h"

class TColorListBox : public TListBox {
public:
    COLORREF* ItemColors; // the colour of item i at index i; MaxClipLevels entries
    RECT* ItemRects;      // the swatch of item i as last painted, frame included
    RECT ListRect;        // the control's window rectangle in its own client coordinates
    int16_t ListId;       // the control id through which the object reaches its window

    TColorListBox(TWindowsObject* AParent, int16_t AnId, int16_t X, int16_t Y, int16_t W,
                  int16_t H);
    ~TColorListBox() override;

    COLORREF GetItemColor(int16_t Index);
    COLORREF GetSelColor();
    int16_t SetItemColor(COLORREF Color, int16_t Index);
    void ClearItems();
    int16_t DeleteItem(int16_t Index);
    int16_t GetInsertIndex(LPCSTR Text);
    int16_t AddItem(COLORREF Color, LPCSTR Text);
    int16_t InsertItem(COLORREF Color, LPCSTR Text, int16_t Index);

    void WMPaint(TMessage& Msg);
    void WMVScroll(TMessage& Msg);
    void WMLButtonDown(TMessage& Msg);
    // Space recolours the selected item, as a click on its swatch does (our addition, so
    // that the keyboard reaches every colour).
    void WMKeyDown(TMessage& Msg);
    void WMKeyUp(TMessage& Msg);
    void WMKillFocus(TMessage& Msg);
    void WMDescribeItem(TMessage& Msg);

    const TResponseTable& GetResponseTable() const override { return ResponseTable; }
    static const TResponseTable ResponseTable;

private:
    BOOL SpaceDown; // Space went down in the list and has not come up yet

    // Recolours item Index through the colour chooser, which opens on its colour.
    void ChooseItemColor(int16_t Index);
    // Both arrays exist: without them the list keeps no items.
    BOOL HasItemArrays() const { return ItemColors != nullptr && ItemRects != nullptr; }
    // Whether a text of that length fits the item buffers (a clip-level text does).
    BOOL FitsItemText(LPCSTR Text) const;
    // The colours of the items from Index on move up one place, Color goes in at Index.
    void MakeRoomForColor(COLORREF Color, int16_t Index, int16_t Count);
    // The result of the control's insertion at Index; a refusal moves the colours back.
    int16_t KeepColorsOf(int16_t Result, int16_t Index, int16_t Count);
};
