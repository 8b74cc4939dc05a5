// winbase.h: the KERNEL string helpers and MulDiv of the 16-bit Windows API.
//
// Strings are single-byte, in the Windows ANSI code page 1252. int-sized values are 16 bits
// wide, as the program was written for them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "kernel/format_arg.h"
#include "windef.h"

// The length without the terminating NUL; 0 for a null pointer. A string longer than a
// 16-bit int can count reports 32767.
int16_t lstrlen(LPCSTR lpString);

// Copy and append with no length check, as in Windows; the caller owns the room. Both return
// the destination, or NULL when either pointer is null (nothing is written then).
LPSTR lstrcpy(LPSTR lpString1, LPCSTR lpString2);
LPSTR lstrcat(LPSTR lpString1, LPCSTR lpString2);

// Both compare byte by byte until a difference or the end and return -1, 0 or 1. A string
// that is a prefix of the other sorts first; a null pointer compares as the empty string.
// Every byte that is neither a letter nor a digit sorts before the digits (among themselves
// in byte order), and the digits sort before the letters. Letters are the ASCII letters and
// the letters of code page 1252 above 0x7F; lstrcmpi folds each to its lower-case form, and
// the letters then sort by the folded byte value, so the accented letters follow 'z'.
// lstrcmp orders the same way and, for strings equal apart from letter case, puts the one
// with the lower-case letter at the first case difference first.
int16_t lstrcmp(LPCSTR lpString1, LPCSTR lpString2);
int16_t lstrcmpi(LPCSTR lpString1, LPCSTR lpString2);

// nNumber * nNumerator / nDenominator with a 32-bit product, rounded to the nearest integer,
// halves away from zero. -1 when nDenominator is 0 or the result does not fit 16 bits.
int16_t MulDiv(int16_t nNumber, int16_t nNumerator, int16_t nDenominator);

// The most wsprintf ever stores, the terminating NUL included.
constexpr size_t WSPRINTF_LIMIT = 1024;

// The formatter behind wsprintf, for a destination given as a pointer and its size in
// bytes. It stores at most min(size, WSPRINTF_LIMIT) bytes, the NUL included, always
// terminates when size > 0, and returns the number of characters stored before the NUL.
// Conversions: %[-][#][0][width][.precision][l|h]type with type d, i (signed), u
// (unsigned), x, X (hex), c (a character), s (a string; precision limits it; a null
// pointer prints "(null)") and %% for a percent sign. d, i, u, x and X read a 16-bit int;
// with l a 32-bit long. An unknown character after % is copied as is.
int16_t wvsprintfBounded(LPSTR lpOut, size_t size, LPCSTR lpFmt,
                         std::span<const kernel::FormatArg> args);

// wsprintf into a character array: the array's own size bounds the output, so a long
// argument is cut rather than written past the end. The arguments keep their C++ types;
// each conversion reads them at the 16-bit width the format names.
template <size_t N, kernel::FormatArgument... A>
int16_t wsprintf(char (&lpOut)[N], LPCSTR lpFmt, const A&... args) {
    const kernel::FormatArg list[] = {kernel::formatArg(args)..., kernel::FormatArg{}};
    return wvsprintfBounded(lpOut, N, lpFmt, std::span(list, sizeof...(A)));
}

// Global memory: blocks behind 16-bit handles, for data handed between the program and the
// system (the clipboard). A block never moves; GlobalLock gives its address and counts the
// lock. GlobalAlloc returns NULL for a size of 0 or above 16 MB, or when memory runs out.
// GlobalUnlock returns TRUE while the block stays locked; GlobalFree returns NULL when it
// freed the block and the handle itself when the handle is not a block.
#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GMEM_DDESHARE 0x2000
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

HGLOBAL GlobalAlloc(UINT fuAlloc, DWORD cbAlloc);
LPVOID GlobalLock(HGLOBAL hglb);
BOOL GlobalUnlock(HGLOBAL hglb);
HGLOBAL GlobalFree(HGLOBAL hglb);
DWORD GlobalSize(HGLOBAL hglb);
