// chooser_classes.cpp: registering the chooser's own window classes.
#include "commdlg/chooser_controls.h"
#include "control_procs.h"
#include "control_state.h"

namespace commdlg {
namespace {

bool registerOne(LPCSTR name, WNDPROC proc) {
    WNDCLASS wc{};
    if (GetClassInfo(0, name, &wc)) return true;
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = proc;
    wc.cbWndExtra = ControlExtraBytes;
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = name;
    return RegisterClass(&wc) != 0;
}

} // namespace

BOOL registerChooserClasses() {
    const bool ok = registerOne(SwatchGridClass, SwatchGridWndProc) &&
                    registerOne(HueSatFieldClass, HueSatFieldWndProc) &&
                    registerOne(LumBarClass, LumBarWndProc) &&
                    registerOne(ColorSampleClass, ColorSampleWndProc);
    return ok ? TRUE : FALSE;
}

} // namespace commdlg
