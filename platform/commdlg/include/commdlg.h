// commdlg.h: the common dialogs of the window system; here the colour chooser.
#pragma once

#include "windef.h"

typedef UINT(CALLBACK* LPCCHOOKPROC)(HWND, UINT, WPARAM, LPARAM);

// The record is 32 bytes in the 16-bit layout that callers give in lStructSize; its
// pointers make it larger in memory here, so the size is checked against that documented
// size, not against sizeof.
typedef struct tagCHOOSECOLOR {
    DWORD lStructSize;
    HWND hwndOwner;
    HWND hInstance;
    COLORREF rgbResult;
    COLORREF* lpCustColors; // 16 custom colours
    DWORD Flags;
    LPARAM lCustData;
    LPCCHOOKPROC lpfnHook;
    LPCSTR lpTemplateName;
} CHOOSECOLOR;
typedef CHOOSECOLOR* LPCHOOSECOLOR;

constexpr DWORD CHOOSECOLOR_SIZE16 = 32; // the documented 16-bit size of the record

#define CC_RGBINIT 0x00000001
#define CC_FULLOPEN 0x00000002
#define CC_PREVENTFULLOPEN 0x00000004
#define CC_SHOWHELP 0x00000008
#define CC_ENABLEHOOK 0x00000010
#define CC_ENABLETEMPLATE 0x00000020
#define CC_ENABLETEMPLATEHANDLE 0x00000040

// The Help button's control id.
#define pshHelp 0x040E

#define HELPMSGSTRING "commdlg_help"
#define COLOROKSTRING "commdlg_ColorOK"

// The modal colour chooser: nonzero (1) when the user pressed OK, with the choice in
// rgbResult and the custom colours written back; 0 on Cancel, closing, or a bad record.
BOOL WINAPI ChooseColor(LPCHOOSECOLOR lpcc);

// Why the last ChooseColor returned 0: 0 when the user cancelled.
DWORD WINAPI CommDlgExtendedError();
#define CDERR_STRUCTSIZE 0x0001
#define CDERR_INITIALIZATION 0x0002
#define CDERR_NOTEMPLATE 0x0003
#define CDERR_FINDRESFAILURE 0x0006
#define CDERR_NOHOOK 0x000B
#define CDERR_DIALOGFAILURE 0xFFFF
