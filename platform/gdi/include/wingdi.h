// wingdi.h: the GDI of the 16-bit Windows API: stock objects, brushes and pens, regions,
// rectangles, lines, pixels and text in the system font.
//
// Coordinates are logical: relative to the device context's origin. Everything drawn is
// clipped to the DC's clip region (the part of its window that shows, cut further by a
// paint's update region and by SelectClipRgn) and to its surface. Handles are checked: a stale
// handle or one of the wrong kind (a brush where a DC belongs) gives the failure result.
#pragma once

#include <cstdint>

#include "windef.h"

// COLORREF forms beyond RGB(): an entry of the default palette, and palette-relative RGB
// (on our true-colour surfaces the same colour as the plain RGB value).
#define PALETTEINDEX(i) ((COLORREF)(0x01000000 | (DWORD)(WORD)(i)))
#define PALETTERGB(r, g, b) (0x02000000 | RGB(r, g, b))
#define CLR_INVALID 0xFFFFFFFF

// Stock objects.
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define DEFAULT_PALETTE 15
#define SYSTEM_FIXED_FONT 16

// Pen styles.
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6

// Background modes.
#define TRANSPARENT 1
#define OPAQUE 2

// Raster operations of PatBlt.
#define PATCOPY (DWORD)0x00F00021
#define PATINVERT (DWORD)0x005A0049
#define DSTINVERT (DWORD)0x00550009
#define BLACKNESS (DWORD)0x00000042
#define WHITENESS (DWORD)0x00FF0062

// GetClipBox results.
#define ERROR 0
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3

// DrawText formats.
#define DT_TOP 0x0000
#define DT_LEFT 0x0000
#define DT_CENTER 0x0001
#define DT_RIGHT 0x0002
#define DT_VCENTER 0x0004
#define DT_BOTTOM 0x0008
#define DT_WORDBREAK 0x0010
#define DT_SINGLELINE 0x0020
#define DT_EXPANDTABS 0x0040
#define DT_TABSTOP 0x0080
#define DT_NOCLIP 0x0100
#define DT_EXTERNALLEADING 0x0200
#define DT_CALCRECT 0x0400
#define DT_NOPREFIX 0x0800
#define DT_INTERNAL 0x1000

// Font description values reported by GetTextMetrics.
#define FW_NORMAL 400
#define FW_BOLD 700
#define ANSI_CHARSET 0
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
// In tmPitchAndFamily the low bit set means a variable-pitch font, despite the name.
#define TMPF_FIXED_PITCH 0x01

typedef struct tagTEXTMETRIC {
    int16_t tmHeight;
    int16_t tmAscent;
    int16_t tmDescent;
    int16_t tmInternalLeading;
    int16_t tmExternalLeading;
    int16_t tmAveCharWidth;
    int16_t tmMaxCharWidth;
    int16_t tmWeight;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
    int16_t tmOverhang;
    int16_t tmDigitizedAspectX;
    int16_t tmDigitizedAspectY;
} TEXTMETRIC;
typedef TEXTMETRIC* LPTEXTMETRIC;

// Objects. DeleteObject never frees a stock object (and says TRUE), and refuses (FALSE) an
// object that a DC still has selected.
HGDIOBJ GetStockObject(int16_t fnObject);
HBRUSH CreateSolidBrush(COLORREF crColor);
HPEN CreatePen(int16_t fnPenStyle, int16_t nWidth, COLORREF crColor);
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ hgdiobj);
BOOL DeleteObject(HGDIOBJ hgdiobj);

// Attributes; each setter returns the previous value, CLR_INVALID or 0 for a bad DC.
COLORREF SetTextColor(HDC hdc, COLORREF crColor);
COLORREF GetTextColor(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF crColor);
COLORREF GetBkColor(HDC hdc);
int16_t SetBkMode(HDC hdc, int16_t fnBkMode);
int16_t GetBkMode(HDC hdc);

// The box of the DC's clip region in logical coordinates, and the region's kind.
int16_t GetClipBox(HDC hdc, LPRECT lprc);

// Regions: areas of any shape made of rectangles, in logical coordinates. The functions
// that make or change one answer the kind of the result: NULLREGION, SIMPLEREGION (one
// rectangle), COMPLEXREGION, or ERROR for a bad handle or no memory.
#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
#define RGN_DIFF 4
#define RGN_COPY 5
HRGN CreateRectRgn(int16_t nLeftRect, int16_t nTopRect, int16_t nRightRect, int16_t nBottomRect);
HRGN CreateRectRgnIndirect(const RECT* lprc);
// Either source may be the destination. RGN_COPY takes hrgnSrc1 alone.
int16_t CombineRgn(HRGN hrgnDest, HRGN hrgnSrc1, HRGN hrgnSrc2, int16_t fnCombineMode);
BOOL EqualRgn(HRGN hrgnSrc1, HRGN hrgnSrc2);
BOOL PtInRegion(HRGN hrgn, int16_t nXPos, int16_t nYPos);
BOOL RectInRegion(HRGN hrgn, const RECT* lprc); // some part of the rectangle lies inside
int16_t GetRgnBox(HRGN hrgn, LPRECT lprc);
int16_t OffsetRgn(HRGN hrgn, int16_t nXOffset, int16_t nYOffset);
void SetRectRgn(HRGN hrgn, int16_t nLeftRect, int16_t nTopRect, int16_t nRightRect,
                int16_t nBottomRect);
BOOL FillRgn(HDC hdc, HRGN hrgn, HBRUSH hbr);
// Clips the DC's output to a copy of the region (the DC keeps no hold on the handle);
// NULL draws in all of the DC's visible area again. Also what SelectObject does with a
// region.
int16_t SelectClipRgn(HDC hdc, HRGN hrgn);

// A stack of DC states: SaveDC returns the new depth (0 on failure); RestoreDC(hdc, -1)
// restores the latest state, RestoreDC(hdc, n) the state SaveDC returned n for, dropping
// the later ones.
int16_t SaveDC(HDC hdc);
BOOL RestoreDC(HDC hdc, int16_t nSavedDC);

// Rectangles: right and bottom are outside.
int16_t FillRect(HDC hdc, const RECT* lprc, HBRUSH hbr);
int16_t FrameRect(HDC hdc, const RECT* lprc, HBRUSH hbr);
BOOL Rectangle(HDC hdc, int16_t nLeftRect, int16_t nTopRect, int16_t nRightRect,
               int16_t nBottomRect);
BOOL InvertRect(HDC hdc, const RECT* lprc);
BOOL DrawFocusRect(HDC hdc, const RECT* lprc);
BOOL PatBlt(HDC hdc, int16_t nXLeft, int16_t nYLeft, int16_t nWidth, int16_t nHeight, DWORD dwRop);

// Lines and pixels. MoveTo returns the previous position, x in the low word.
DWORD MoveTo(HDC hdc, int16_t x, int16_t y);
DWORD GetCurrentPosition(HDC hdc);
BOOL LineTo(HDC hdc, int16_t nXEnd, int16_t nYEnd);
COLORREF SetPixel(HDC hdc, int16_t x, int16_t y, COLORREF crColor);
COLORREF GetPixel(HDC hdc, int16_t x, int16_t y);

// Text. (x, y) is the top-left of the first character cell.
BOOL TextOut(HDC hdc, int16_t nXStart, int16_t nYStart, LPCSTR lpString, int16_t cbString);
DWORD GetTextExtent(HDC hdc, LPCSTR lpString, int16_t cbString);
BOOL GetTextExtentPoint(HDC hdc, LPCSTR lpString, int16_t cbString, LPSIZE lpSize);
BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC lptm);
// nCount -1 means a NUL-terminated string. Returns the height of the text, 0 on failure.
int16_t DrawText(HDC hdc, LPCSTR lpString, int16_t nCount, LPRECT lpRect, UINT uFormat);
