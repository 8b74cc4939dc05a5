// own_frame_paint.cpp: the look of the frame, caption and system-menu box the window system
// draws itself (where they lie: own_frame.h). Active and inactive differ only in colours:
// the caption bar and the dialog frame's band in COLOR_ACTIVECAPTION or
// COLOR_INACTIVECAPTION, the title in COLOR_CAPTIONTEXT or COLOR_INACTIVECAPTIONTEXT.
#include "gdi/system_font.h"
#include "window/internal.h"
#include "window/own_frame.h"
#include "wingdi.h"

namespace user {
namespace {

void fill(HDC hdc, const Rect& r, int16_t colour) {
    if (r.empty()) return;
    const RECT rc = toRECT(r);
    FillRect(hdc, &rc, GetSysColorBrush(colour));
}

void frame(HDC hdc, const Rect& r, int16_t colour) {
    if (r.empty()) return;
    const RECT rc = toRECT(r);
    FrameRect(hdc, &rc, GetSysColorBrush(colour));
}

// The box stands for the menu behind it: grey, with a bar in it like a space bar, white in
// a black outline with a shadow below and to its right [reconstructed].
void paintSysMenuBox(HDC hdc, const Rect& box) {
    fill(hdc, box, COLOR_BTNFACE);
    const int midY = box.top + box.height() / 2;
    const Rect bar{box.left + 3, midY - 2, box.right - 3, midY + 2};
    fill(hdc, {bar.left + 1, bar.bottom, bar.right + 1, bar.bottom + 1}, COLOR_BTNSHADOW);
    fill(hdc, {bar.right, bar.top + 1, bar.right + 1, bar.bottom}, COLOR_BTNSHADOW);
    frame(hdc, bar, COLOR_WINDOWFRAME);
    fill(hdc, bar.inflate(-1, -1), COLOR_BTNHIGHLIGHT);
}

// The whole title, centred in the bar; a title wider than the bar starts at its left margin,
// so that at least its beginning shows.
void paintTitle(HDC hdc, const Rect& bar, const std::string& title, bool active) {
    const int width = gdi::SystemFont::instance().textWidth(title);
    RECT rc = toRECT(bar);
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    if (width + 2 * kCaptionTitleMargin <= bar.width()) {
        format |= DT_CENTER;
    } else {
        rc.left = clamp16(bar.left + kCaptionTitleMargin);
    }
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    DrawText(hdc, title.c_str(), static_cast<int16_t>(std::min<size_t>(title.size(), 32767)), &rc,
             format);
}

} // namespace

void paintOwnFrame(HDC hdc, const Window& w) {
    const OwnFrameLayout layout = ownFrameLayout(w);
    const Rect whole{0, 0, w.rect.width(), w.rect.height()};
    const bool active = w.captionActive;
    const int16_t captionColour = active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION;
    if (layout.dialogFrame) {
        // A black line, the band, a black line.
        frame(hdc, whole, COLOR_WINDOWFRAME);
        const Rect band = whole.inflate(-1, -1);
        for (int i = 0; i < layout.frameWidth - 2; ++i)
            frame(hdc, band.inflate(-i, -i), captionColour);
        frame(hdc, whole.inflate(-(layout.frameWidth - 1), -(layout.frameWidth - 1)),
              COLOR_WINDOWFRAME);
    } else if (layout.frameWidth > 0) {
        frame(hdc, whole, COLOR_WINDOWFRAME);
    }
    if (layout.caption.empty()) return;
    const Rect& caption = layout.caption;
    fill(hdc, {caption.left, caption.bottom, caption.right, caption.bottom + 1}, COLOR_WINDOWFRAME);
    if (!layout.sysMenuBox.empty()) {
        paintSysMenuBox(hdc, layout.sysMenuBox);
        fill(hdc, {layout.sysMenuBox.right, caption.top, layout.titleBar.left, caption.bottom},
             COLOR_WINDOWFRAME);
    }
    fill(hdc, layout.titleBar, captionColour);
    paintTitle(hdc, layout.titleBar, w.text, active);
}

} // namespace user
