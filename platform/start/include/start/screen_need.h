// screen_need.h: how much of the screen the program's windows need, from its resources.
#pragma once

#include <span>

#include "user/dialog_template.h"
#include "windef.h"

namespace start {

// The area a display's scale must keep on the screen (see display::fittingScale), in
// window-system pixels from the screen's top-left corner: the right and bottom edges of the
// farthest-reaching dialog among the resources, placed where its template puts it, and room
// for the colour chooser opened full, which the chooser keeps on the screen by itself.
SIZE screenNeededBy(std::span<const user::ResourceEntry> resources);

} // namespace start
