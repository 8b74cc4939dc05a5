// control_procs.h: the window procedures of the chooser's own classes.
#pragma once

#include "windef.h"

namespace commdlg {

LRESULT CALLBACK SwatchGridWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK HueSatFieldWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK LumBarWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ColorSampleWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

} // namespace commdlg
