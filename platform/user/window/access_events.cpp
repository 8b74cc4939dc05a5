// access_events.cpp: handing the window system's changes to an accessibility bridge.
#include "user/access_events.h"

#include "window/internal.h"

namespace user {

void accessEvent(AccessEvent event, HWND hwnd, int item) {
    WindowSystem* ws = system();
    if (!ws || !ws->accessListener()) return;
    ws->accessListener()->windowEvent(event, hwnd, item);
}

} // namespace user
