// caret.cpp: the one system caret: a blinking block drawn by inverting pixels.
//
// Inverting twice restores the pixels, so the caret must be taken off exactly where it was
// put on. Everything that draws over it goes through BeginPaint, which takes the caret off
// first when it lies in the painted area (caretPaintBegins) and puts it back once all
// painting has ended (caretPaintEnds); so the record of where it is drawn stays true.
#include <algorithm>

#include "gdi/pixel_spans.h"
#include "window/internal.h"

namespace user {
namespace {

CaretState* caret() {
    WindowSystem* ws = system();
    return ws ? &ws->caret() : nullptr;
}

bool caretExists(const CaretState& c) {
    return c.owner != 0;
}

// The caller names the caret's window, or 0 for whichever window owns it.
bool ownsCaret(const CaretState& c, HWND hwnd) {
    return caretExists(c) && (hwnd == 0 || hwnd == c.owner);
}

void invert(HWND topLevel, const Rect& area) {
    Window* top = windowOf(topLevel);
    if (!top || !top->surface) return;
    gdi::Surface& s = *top->surface;
    const Rect r = intersect(area, {0, 0, s.width, s.height});
    for (int y = r.top; y < r.bottom; ++y) gdi::xorPixels(s.row(y) + r.left, r.width(), 0x00FFFFFF);
    markDirty(*top, r);
}

// Where the caret would be drawn now, in its top-level window's framebuffer; empty when
// its window is gone or hidden.
Rect caretArea(const CaretState& c, HWND& topLevel) {
    topLevel = 0;
    const Window* w = windowOf(c.owner);
    if (!w) return {};
    const Window* top = topLevelOf(c.owner);
    if (!top) return {};
    topLevel = top->handle;
    const Point client = clientOrigin(*w);
    const Point fb = framebufferOrigin(*w);
    const Rect r{c.pos.x, c.pos.y, c.pos.x + c.width, c.pos.y + c.height};
    return intersect(r.offset(client.x - fb.x, client.y - fb.y), visibleClientArea(*w));
}

void takeOff(CaretState& c) {
    if (!c.drawn) return;
    invert(c.drawnTop, c.drawnAt);
    c.drawn = false;
}

// Brings the pixels in line with the caret's state: on while it exists, is not hidden, is
// in the on phase of its blink and no painting is under way.
void sync(CaretState& c) {
    const bool wanted =
        caretExists(c) && windowOf(c.owner) && c.hideCount == 0 && c.blinkOn && c.paintDepth == 0;
    HWND top = 0;
    const Rect area = wanted ? caretArea(c, top) : Rect{};
    if (c.drawn && (!wanted || area != c.drawnAt || top != c.drawnTop)) takeOff(c);
    if (wanted && !c.drawn && !area.empty()) {
        invert(top, area);
        c.drawn = true;
        c.drawnTop = top;
        c.drawnAt = area;
    }
}

void CALLBACK blink(HWND, UINT, UINT id, DWORD);

// Starts the blink over in its on phase, so that a caret just moved or shown is seen at once.
void restartBlink(CaretState& c) {
    c.blinkOn = true;
    if (c.timer) c.timer = SetTimer(0, c.timer, c.blinkTime, blink);
}

void CALLBACK blink(HWND, UINT, UINT id, DWORD) {
    CaretState* c = caret();
    if (!c || id != c->timer) return;
    if (!windowOf(c->owner)) {
        // Its window went without destroying it.
        DestroyCaret();
        return;
    }
    c->blinkOn = !c->blinkOn;
    sync(*c);
}

} // namespace

void caretPaintBegins(HWND topLevel, const Rect& framebufferArea) {
    CaretState* c = caret();
    if (!c) return;
    if (c->drawn && c->drawnTop == topLevel && !intersect(c->drawnAt, framebufferArea).empty())
        takeOff(*c);
    ++c->paintDepth;
}

void caretPaintEnds() {
    CaretState* c = caret();
    if (!c || c->paintDepth == 0) return;
    if (--c->paintDepth == 0) sync(*c);
}

} // namespace user

using namespace user;

BOOL CreateCaret(HWND hwnd, HBITMAP hbm, int16_t nWidth, int16_t nHeight) {
    CaretState* c = caret();
    if (!c || !windowOf(hwnd) || hwnd == GetDesktopWindow()) return FALSE;
    // Only the solid caret is drawn here: a bitmap caret, and the grey one of hbm 1, are
    // refused, and a caret that exists stays.
    if (hbm != 0) return FALSE;
    if (caretExists(*c)) DestroyCaret();
    c->owner = hwnd;
    c->width = nWidth > 0 ? nWidth : GetSystemMetrics(SM_CXBORDER);
    c->height = nHeight > 0 ? nHeight : GetSystemMetrics(SM_CYBORDER);
    c->pos = {};
    c->hideCount = 1;
    c->blinkOn = true;
    c->timer = SetTimer(0, 0, c->blinkTime, blink);
    return TRUE;
}

BOOL DestroyCaret(void) {
    CaretState* c = caret();
    if (!c || !caretExists(*c)) return FALSE;
    takeOff(*c);
    if (c->timer) KillTimer(0, c->timer);
    c->timer = 0;
    c->owner = 0;
    c->hideCount = 1;
    return TRUE;
}

BOOL HideCaret(HWND hwnd) {
    CaretState* c = caret();
    if (!c || !ownsCaret(*c, hwnd)) return FALSE;
    ++c->hideCount;
    sync(*c);
    return TRUE;
}

BOOL ShowCaret(HWND hwnd) {
    CaretState* c = caret();
    if (!c || !ownsCaret(*c, hwnd)) return FALSE;
    if (c->hideCount > 0 && --c->hideCount == 0) restartBlink(*c);
    sync(*c);
    return TRUE;
}

BOOL SetCaretPos(int16_t x, int16_t y) {
    CaretState* c = caret();
    if (!c || !caretExists(*c)) return FALSE;
    if (c->pos.x == x && c->pos.y == y) return TRUE;
    c->pos = {x, y};
    restartBlink(*c);
    sync(*c);
    return TRUE;
}

BOOL GetCaretPos(LPPOINT lppt) {
    CaretState* c = caret();
    if (!c || !caretExists(*c) || !lppt) return FALSE;
    *lppt = toPOINT(c->pos);
    return TRUE;
}

BOOL SetCaretBlinkTime(UINT uMSeconds) {
    CaretState* c = caret();
    if (!c || uMSeconds == 0) return FALSE;
    c->blinkTime = uMSeconds;
    if (c->timer) c->timer = SetTimer(0, c->timer, c->blinkTime, blink);
    return TRUE;
}

UINT GetCaretBlinkTime(void) {
    const CaretState* c = caret();
    return c ? c->blinkTime : DefaultCaretBlinkTime;
}
