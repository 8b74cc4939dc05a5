// selection_text.h: the clipboard's text read with a bound, and the desktop's PRIMARY
// selection, for the window system's own controls.
//
// GetClipboardData has no way to say how much text its caller can keep; another program may
// offer far more than that. The edit control asks here for no more than the room it has, so
// that a paste costs time and memory in proportion to what it keeps.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "windows.h"

namespace user {

// The largest text a program's own GetClipboardData hands over: what a 16-bit program
// reaches through one far pointer into its block (one segment, 64 KiB, the NUL included).
inline constexpr size_t kLargestClipboardText = 0xFFFF;

// GetClipboardData(CF_TEXT), keeping at most maxBytes of the text (the NUL not counted).
HANDLE getClipboardDataUpTo(UINT uFormat, size_t maxBytes);

// PRIMARY, an addition beside the Windows clipboard: X desktops offer the text last selected
// as the PRIMARY selection and paste it with the middle button. At most maxBytes of it, in
// code page 1252 with Windows line ends; empty where the display has none.
std::string primarySelectionText(size_t maxBytes);
void offerPrimarySelection(std::string_view text);

} // namespace user
