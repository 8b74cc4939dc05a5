// dialog_units.h: dialog units to pixels, with the dialog base units of the system font.
#pragma once

#include "windef.h"

namespace user {

// Each edge converted by itself, rounded as MulDiv rounds: x * baseX / 4, y * baseY / 8.
RECT dialogUnitsToPixels(const RECT& units);

} // namespace user
