// colorlist_resource.h: the program's resources, as its resource script gives them.
#pragma once

#include <span>

#include "user/dialog_template.h"

// The dialog "COLORLIST" and everything else the program's module holds.
extern const user::DialogTemplate ColorListDialogResource;
extern const std::span<const user::ResourceEntry> ColorListResources;
