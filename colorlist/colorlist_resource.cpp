// colorlist_resource.cpp: the dialog resource "COLORLIST" in dialog units.
#include "colorlist/colorlist_resource.h"

#include "colorlist/colorlist_ids.h"
#include "windows.h"

namespace {

// The controls in the resource's order, which is also their tab order.
const user::DialogItemTemplate ColorListItems[] = {
    {35, 113, 32, 14, IDOK, 0x50010001, "BUTTON", "OK"},
    {94, 113, 32, 14, IDCANCEL, 0x50010000, "BUTTON", "Cancel"},
    {94, 90, 32, 14, ID_DELETE, 0x50010000, "BUTTON", "Delete"},
    {35, 90, 32, 14, ID_ADD, 0x50010000, "BUTTON", "Add"},
    {146, 42, 36, 12, ID_SWATCH, 0x50010007, "STATIC", ""},
    {80, 7, 31, 9, -1, 0x50020000, "STATIC", "ClipLevel"},
    {42, 7, 20, 8, -1, 0x50020000, "STATIC", "Color"},
    {146, 30, 36, 12, ID_CLIPLEVEL, 0x50810000, "EDIT", ""},
    {38, 20, 80, 66, ID_LISTFRAME, 0x40000009, "STATIC", ""},
};

const user::ResourceEntry Resources[] = {
    {"COLORLIST", &ColorListDialogResource},
};

} // namespace

// A visible pop-up with title bar, system menu and dialog frame:
// WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME.
const user::DialogTemplate ColorListDialogResource = {
    0x90C80080, 4, 15, 197, 131, "ColorLevels To Choose From", ColorListItems,
};

const std::span<const user::ResourceEntry> ColorListResources = Resources;
