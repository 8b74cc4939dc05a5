// message_queue.cpp: sending, posting and retrieving messages.
//
// The queue/ folder holds how messages travel: SendMessage and PostMessage, the queue and
// its retrieval (here), the routing of display input into mouse and key messages
// (input_routing.cpp), and timers (timers.cpp).
//
// Retrieval order: posted messages (in posting order), then input from the display (in
// order, routed to its window only when it is taken, so that a click that moves the focus
// decides where the next key goes), then a requested WM_QUIT, then WM_PAINT for windows
// with something to repaint, then WM_TIMER. WM_PAINT and WM_TIMER are states, not queue
// entries: any number of invalidations give one WM_PAINT.
//
// Waiting: with nothing to return, PeekMessage answers "none" at once, so that a loop can
// do its idle work. A PeekMessage that follows an answer of "none", with nothing taken in
// between, sleeps in the display until input arrives or the next timer is due, however long
// that is, and then answers. A loop that runs its idle step and asks again therefore
// sleeps: an idle program never wakes up, and input is taken as soon as it comes.
#include <algorithm>
#include <new>

#include "window/internal.h"

namespace user {
namespace {

// How long the display may sleep: until the next timer is due, or with no bound when no
// timer runs. A timer already due that the filter leaves out is looked at again soon.
uint32_t sleepUntilNextTimer(WindowSystem& ws) {
    const uint32_t now = ws.display().now();
    uint32_t due = 0;
    if (!nextTimerDue(now, due)) return display::kWaitForever;
    return std::clamp<uint32_t>(due - now, 1, display::kWaitForever - 1);
}

struct Filter {
    HWND hwnd;
    UINT min;
    UINT max;

    bool inRange(UINT message) const {
        return (min == 0 && max == 0) || (message >= min && message <= max);
    }
    bool matches(const MSG& m) const { return (hwnd == 0 || m.hwnd == hwnd) && inRange(m.message); }
};

bool takeFrom(std::deque<MSG>& queue, const Filter& filter, bool remove, MSG& out) {
    const auto it =
        std::find_if(queue.begin(), queue.end(), [&](const MSG& m) { return filter.matches(m); });
    if (it == queue.end()) return false;
    out = *it;
    if (remove) queue.erase(it);
    return true;
}

MSG stateMessage(HWND hwnd, UINT message, WPARAM wParam) {
    WindowSystem& ws = *system();
    MSG m{};
    m.hwnd = hwnd;
    m.message = message;
    m.wParam = wParam;
    m.time = ws.display().now();
    m.pt = toPOINT(ws.input().cursor);
    return m;
}

bool sameMove(const display::InputEvent& a, const display::InputEvent& b) {
    return b.type == display::EventType::MouseMove && a.window == b.window &&
           a.modifiers == b.modifiers;
}

// The next raw input, first what was taken from the display before. Consecutive moves of the
// mouse over one window with the same modifiers are one move to the latest position, as the
// system keeps one pending WM_MOUSEMOVE: a flood of moves costs one message, and what the
// program has not yet seen of them is never stored.
bool takeRawInput(WindowSystem& ws, display::InputEvent& event) {
    MessageQueue& q = ws.queue();
    if (!q.rawInput.empty()) {
        event = q.rawInput.front();
        q.rawInput.pop_front();
    } else if (!ws.display().waitEvent(event, 0)) {
        return false;
    }
    if (event.type != display::EventType::MouseMove) return true;
    for (;;) {
        display::InputEvent next;
        if (!q.rawInput.empty()) {
            next = q.rawInput.front();
            q.rawInput.pop_front();
        } else if (!ws.display().waitEvent(next, 0)) {
            return true;
        }
        if (!sameMove(event, next)) {
            q.rawInput.push_front(next);
            return true;
        }
        event = next;
    }
}

bool retrieve(const Filter& filter, bool remove, MSG& out) {
    WindowSystem& ws = *system();
    MessageQueue& q = ws.queue();
    for (;;) {
        if (takeFrom(q.posted, filter, remove, out)) return true;
        if (takeFrom(q.input, filter, remove, out)) return true;
        // Route one more event: routing may send messages, and those may post.
        display::InputEvent event;
        if (!takeRawInput(ws, event)) break;
        routeInputEvent(event);
        if (system() != &ws) return false;
    }
    if (q.quitRequested && filter.hwnd == 0 && filter.inRange(WM_QUIT)) {
        out = stateMessage(0, WM_QUIT, static_cast<WPARAM>(q.quitCode));
        if (remove) q.quitRequested = false;
        return true;
    }
    if (filter.inRange(WM_PAINT)) {
        if (const HWND hwnd = windowNeedingPaint(filter.hwnd)) {
            out = stateMessage(hwnd, WM_PAINT, 0);
            return true;
        }
    }
    if (filter.inRange(WM_TIMER) && takeTimerMessage(filter.hwnd, remove, out)) return true;
    return false;
}

// An event taken from the display waits in the queue until it is routed; without the memory
// to keep it there it is routed at once, which is what retrieve would do next, so that no
// event is lost on the way (the end of the session least of all).
void keepEvent(WindowSystem& ws, const display::InputEvent& event) {
    try {
        ws.queue().rawInput.push_back(event);
    } catch (const std::bad_alloc&) {
        routeInputEvent(event);
    }
}

void remember(const MSG& m) {
    MessageQueue& q = system()->queue();
    q.lastTime = m.time;
    q.lastPos = fromPOINT(m.pt);
}

bool postTo(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    WindowSystem& ws = *system();
    MSG m{};
    m.hwnd = hwnd;
    m.message = uMsg;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = ws.display().now();
    m.pt = toPOINT(ws.input().cursor);
    ws.queue().posted.push_back(m);
    return true;
}

std::vector<HWND> topLevelWindows() {
    const Window* desktop = windowOf(GetDesktopWindow());
    return desktop ? desktop->children : std::vector<HWND>{};
}

} // namespace

void purgeMessagesOf(HWND hwnd) {
    MessageQueue& q = system()->queue();
    std::erase_if(q.posted, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
    std::erase_if(q.input, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
}

} // namespace user

using namespace user;

LRESULT SendMessage(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (hwnd == HWND_BROADCAST) {
        for (HWND top : topLevelWindows())
            if (windowOf(top)) SendMessage(top, uMsg, wParam, lParam);
        return 0;
    }
    const Window* w = windowOf(hwnd);
    if (!w || !w->proc) return 0;
    return w->proc(hwnd, uMsg, wParam, lParam);
}

BOOL PostMessage(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (!system()) return FALSE;
    if (hwnd == HWND_BROADCAST) {
        for (HWND top : topLevelWindows()) postTo(top, uMsg, wParam, lParam);
        return TRUE;
    }
    // A message to no window is a message to the program's thread.
    if (hwnd != 0 && !windowOf(hwnd)) return FALSE;
    return postTo(hwnd, uMsg, wParam, lParam) ? TRUE : FALSE;
}

BOOL PeekMessage(LPMSG lpmsg, HWND hwnd, UINT uMsgFilterMin, UINT uMsgFilterMax, UINT fuRemove) {
    WindowSystem* ws = system();
    if (!ws || !lpmsg || (hwnd != 0 && !windowOf(hwnd))) return FALSE;
    const Filter filter{hwnd, uMsgFilterMin, uMsgFilterMax};
    const bool remove = (fuRemove & PM_REMOVE) != 0;
    MSG m{};
    if (!retrieve(filter, remove, m)) {
        if (system() != ws) return FALSE;
        // Nothing waits: show what was drawn. The first time, answer at once.
        presentDirtyAreas();
        if (!ws->queue().answeredNone) {
            ws->queue().answeredNone = true;
            return FALSE;
        }
        display::InputEvent event;
        if (ws->display().waitEvent(event, sleepUntilNextTimer(*ws))) keepEvent(*ws, event);
        if (system() != ws || (hwnd != 0 && !windowOf(hwnd))) return FALSE;
        if (!retrieve(filter, remove, m)) return FALSE;
    }
    ws->queue().answeredNone = false;
    *lpmsg = m;
    remember(m);
    return TRUE;
}

BOOL GetMessage(LPMSG lpmsg, HWND hwnd, UINT uMsgFilterMin, UINT uMsgFilterMax) {
    if (!lpmsg) return -1;
    for (;;) {
        if (!system() || (hwnd != 0 && !windowOf(hwnd))) return -1;
        if (PeekMessage(lpmsg, hwnd, uMsgFilterMin, uMsgFilterMax, PM_REMOVE))
            return lpmsg->message == WM_QUIT ? FALSE : TRUE;
    }
}

LRESULT DispatchMessage(const MSG* lpmsg) {
    if (!lpmsg || !system()) return 0;
    if (lpmsg->message == WM_TIMER && lpmsg->lParam != 0) {
        const auto proc = reinterpret_cast<TIMERPROC>(lpmsg->lParam);
        proc(lpmsg->hwnd, WM_TIMER, lpmsg->wParam, system()->display().now());
        return 0;
    }
    if (lpmsg->hwnd == 0) return 0;
    return SendMessage(lpmsg->hwnd, lpmsg->message, lpmsg->wParam, lpmsg->lParam);
}

void PostQuitMessage(int16_t nExitCode) {
    WindowSystem* ws = system();
    if (!ws) return;
    ws->queue().quitRequested = true;
    ws->queue().quitCode = nExitCode;
}

DWORD GetMessageTime(void) {
    WindowSystem* ws = system();
    return ws ? ws->queue().lastTime : 0;
}

DWORD GetMessagePos(void) {
    WindowSystem* ws = system();
    if (!ws) return 0;
    const Point p = ws->queue().lastPos;
    return static_cast<DWORD>(
        MAKELONG(static_cast<WORD>(clamp16(p.x)), static_cast<WORD>(clamp16(p.y))));
}
