// tcolorlistdialog.h: the program's one window, the dialog that edits the clip-level table.
#pragma once

#include "classlib/tdialog.h"
#include "colorlist/tcolorlistbox.h"

class TColorListDialog : public TDialog {
public:
    int16_t CloseAllowed;  // what CanClose answers: set only by a successful OK, and Cancel
    COLORREF CurrentColor; // the colour of the next added clip level, shown in the swatch
    TColorListBox* ColorList;
    RECT SwatchRect; // the swatch inside its black frame, in client coordinates

    TColorListDialog(TWindowsObject* AParent, LPCSTR AName);
    ~TColorListDialog() override;

    BOOL CanClose() override;
    void SetupWindow() override;

    void Cancel(TMessage& Msg);
    void Ok(TMessage& Msg);
    void HandleColorList(TMessage& Msg);
    void HandleAdd(TMessage& Msg);
    void HandleDelete(TMessage& Msg);
    void WMPaint(TMessage& Msg);
    void WMLButtonDown(TMessage& Msg);
    // The swatch's keyboard click (our addition): Space on the focused swatch.
    void HandleSwatch(TMessage& Msg);
    void WMDescribeItem(TMessage& Msg);

    const TResponseTable& GetResponseTable() const override { return ResponseTable; }
    static const TResponseTable ResponseTable;

private:
    void ShowRefusal(LPCSTR Message);
    // Chooses the colour of the next added clip level through the colour chooser.
    void ChooseCurrentColor();
};
