// dialog_template.h: dialog resources, as the resource compiler would have laid them out.
//
// A template gives the dialog's style, place, size and caption and, per control, its place,
// size, id, window class, text and style, in dialog units (in pixels for a box laid out at
// run time, see pixelUnits). Templates are registered by name in a module (an HINSTANCE);
// CreateDialogParam and DialogBoxParam look them up there.
#pragma once

#include <span>

#include "windef.h"
#include "winuser.h"

namespace user {

struct DialogItemTemplate {
    int16_t x, y, cx, cy; // dialog units, in the dialog's client area
    int16_t id;
    DWORD style;
    LPCSTR className; // "BUTTON", "STATIC", "EDIT", "LISTBOX", or a registered class
    LPCSTR text;
};

struct DialogTemplate {
    DWORD style;
    int16_t x, y, cx, cy; // dialog units; cx and cy give the client area
    LPCSTR caption;
    std::span<const DialogItemTemplate> items; // z-order and tab order
    LPCSTR className = nullptr;                // nullptr: the system dialog class
    LPCSTR menu = nullptr;                     // kept for the record: our windows have no menus
    // Boxes laid out at run time (MessageBox, the colour chooser) give their numbers in
    // pixels rather than in dialog units.
    bool pixelUnits = false;
};

// One named resource of a module.
struct ResourceEntry {
    LPCSTR name;
    const DialogTemplate* dialog;
};

// Makes a module with the given resources, as loading a program does; 0 on failure.
HINSTANCE createModule(LPCSTR moduleName, std::span<const ResourceEntry> resources);
void destroyModule(HINSTANCE module);

// The template registered under name (case-insensitive) in module; nullptr when there is none.
// MAKEINTRESOURCE(n) finds the resource registered as "#n".
const DialogTemplate* findDialogTemplate(HINSTANCE module, LPCSTR name);

// A modeless dialog from a template in memory, made exactly as CreateDialogParam makes one
// from a resource; 0 on failure.
HWND createDialogIndirect(HINSTANCE instance, const DialogTemplate& dialog, HWND owner,
                          DLGPROC proc, LPARAM init);

// A modal dialog from a template in memory, run as DialogBoxParam runs one: EndDialog's
// result, -1 when it cannot be made.
int16_t dialogBoxIndirect(HINSTANCE instance, const DialogTemplate& dialog, HWND owner,
                          DLGPROC proc, LPARAM init);

} // namespace user
