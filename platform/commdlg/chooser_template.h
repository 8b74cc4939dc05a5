// chooser_template.h: the colour chooser's dialog, laid out in pixels.
#pragma once

#include "user/dialog_template.h"

namespace commdlg {

// The template's size is the client area opened full; closed, the chooser shows only the
// part left of the hue/saturation field.
const user::DialogTemplate& chooserTemplate();

// The controls of the part that "Define Custom Colors >>" opens, in tab order.
bool isFullPartControl(int16_t id);

} // namespace commdlg
