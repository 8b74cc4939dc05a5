// timers.cpp: SetTimer and KillTimer on the display's clock.
//
// A timer is due once its time has come; WM_TIMER is then a state of the timer, not a queue
// entry, so a program that falls behind gets one WM_TIMER, not a burst. Taking the message
// schedules the next one a full interval later.
#include <algorithm>

#include "window/internal.h"

namespace user {
namespace {

std::vector<TimerRecord>::iterator findTimer(std::vector<TimerRecord>& timers, HWND hwnd, UINT id) {
    return std::find_if(timers.begin(), timers.end(),
                        [&](const TimerRecord& t) { return t.hwnd == hwnd && t.id == id; });
}

} // namespace

bool nextTimerDue(uint32_t now, uint32_t& due) {
    const std::vector<TimerRecord>& timers = system()->timers();
    if (timers.empty()) return false;
    due = UINT32_MAX;
    for (const TimerRecord& t : timers) due = std::min(due, std::max(t.due, now));
    return true;
}

bool takeTimerMessage(HWND filter, bool remove, MSG& msg) {
    WindowSystem& ws = *system();
    const uint32_t now = ws.display().now();
    TimerRecord* chosen = nullptr;
    for (TimerRecord& t : ws.timers()) {
        if (t.due > now || (filter != 0 && t.hwnd != filter)) continue;
        if (!chosen || t.due < chosen->due) chosen = &t;
    }
    if (!chosen) return false;
    msg = MSG{};
    msg.hwnd = chosen->hwnd;
    msg.message = WM_TIMER;
    msg.wParam = static_cast<WPARAM>(chosen->id);
    msg.lParam = reinterpret_cast<LPARAM>(chosen->proc);
    msg.time = now;
    msg.pt = toPOINT(ws.input().cursor);
    if (remove) chosen->due = now + chosen->interval;
    return true;
}

void killTimersOf(HWND hwnd) {
    std::erase_if(system()->timers(), [hwnd](const TimerRecord& t) { return t.hwnd == hwnd; });
}

} // namespace user

using namespace user;

UINT SetTimer(HWND hwnd, UINT idTimer, UINT uTimeout, TIMERPROC tmprc) {
    WindowSystem* ws = system();
    if (!ws || (hwnd != 0 && !windowOf(hwnd))) return 0;
    std::vector<TimerRecord>& timers = ws->timers();
    const uint32_t now = ws->display().now();
    const UINT interval = std::max<UINT>(uTimeout, 1);
    auto it = findTimer(timers, hwnd, idTimer);
    if (it == timers.end()) {
        TimerRecord t;
        t.hwnd = hwnd;
        if (hwnd == 0) {
            // A timer without a window gets an id of its own, which KillTimer then takes.
            UINT& next = ws->nextThreadTimerId();
            do {
                next = next == 0xFFFF ? 0x7F00 : static_cast<UINT>(next + 1);
            } while (findTimer(timers, 0, next) != timers.end());
            t.id = next;
        } else {
            t.id = idTimer;
        }
        timers.push_back(t);
        it = timers.end() - 1;
    }
    it->interval = interval;
    it->due = now + interval;
    it->proc = tmprc;
    // A window's timer is named by the caller's id; report success even for id 0.
    if (hwnd != 0) return it->id != 0 ? it->id : 1;
    return it->id;
}

BOOL KillTimer(HWND hwnd, UINT idTimer) {
    WindowSystem* ws = system();
    if (!ws) return FALSE;
    std::vector<TimerRecord>& timers = ws->timers();
    const auto it = findTimer(timers, hwnd, idTimer);
    if (it == timers.end()) return FALSE;
    timers.erase(it);
    return TRUE;
}
