// windows.h: the whole 16-bit Windows API as the program includes it.
#pragma once

#include "windef.h"

#include "winbase.h"
#include "wingdi.h"
#include "winuser.h"
