// pointer_tracking.h: a control that follows the mouse from a press of the left button to its
// release, as the hue/saturation field and the luminosity bar do.
#pragma once

#include "windows.h"

namespace commdlg {

// Whether the control has had the mouse since a press. While it has, every move sets the
// control's value from the point; the release, or a mode the system cancels, ends it.
class PointerTracking {
public:
    // Takes the focus, then the mouse. False when the control did not survive the focus
    // change, whose messages run the dialog's code: then neither it nor its state may be
    // touched, this object included.
    bool press(HWND hwnd) {
        SetFocus(hwnd);
        if (!IsWindow(hwnd)) return false;
        SetCapture(hwnd);
        m_tracking = true;
        return true;
    }

    bool tracking() const { return m_tracking; }

    // Gives the mouse back only when this control took it, so that a stray release does not
    // take the capture from another window.
    void stop() {
        if (!m_tracking) return;
        m_tracking = false;
        ReleaseCapture();
    }

private:
    bool m_tracking = false;
};

} // namespace commdlg
