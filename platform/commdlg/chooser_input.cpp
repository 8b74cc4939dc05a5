// chooser_input.cpp: how the chooser's controls follow each other.
//
// There is one current colour, kept both as RGB and as hue, saturation and luminosity. Each
// control the user works changes one side of it; the other side is computed from that, and
// every other control is set from the result. The control the user is typing in is never
// written over, except to clamp a number that is too large or to drop what is not a digit,
// so the caret stays where the user put it.
#include <algorithm>
#include <string>

#include "chooser_state.h"
#include "commdlg/chooser_controls.h"
#include "commdlg/chooser_ids.h"
#include "windows.h"

namespace commdlg {
namespace {

// Three digits hold every value; a fourth could only be refused.
constexpr WPARAM NumberDigits = 3;

struct NumberField {
    int16_t id;
    int max;
    bool rgb; // a channel of RGB, else part of HSL
};

constexpr NumberField NumberFields[] = {
    {IdHue, HueMax, false}, {IdSat, HslMax, false}, {IdLum, HslMax, false},
    {IdRed, 255, true},     {IdGreen, 255, true},   {IdBlue, 255, true},
};

const NumberField* numberField(int16_t id) {
    for (const NumberField& f : NumberFields)
        if (f.id == id) return &f;
    return nullptr;
}

std::string textOf(HWND hDlg, int16_t id) {
    char buffer[32] = {};
    GetDlgItemText(hDlg, id, buffer, sizeof buffer);
    return buffer;
}

// Writes text into a number field without hearing it back as the user's typing.
void writeField(ChooserState& s, int16_t id, const std::string& text) {
    if (textOf(s.dialog, id) == text) return;
    ++s.writingFields;
    SetDlgItemText(s.dialog, id, text.c_str());
    --s.writingFields;
}

int valueOf(const ChooserState& s, int16_t id) {
    switch (id) {
    case IdHue: return s.hsl.hue;
    case IdSat: return s.hsl.sat;
    case IdLum: return s.hsl.lum;
    case IdRed: return GetRValue(s.rgb);
    case IdGreen: return GetGValue(s.rgb);
    case IdBlue: return GetBValue(s.rgb);
    default: return 0;
    }
}

void setValue(ChooserState& s, int16_t id, int value) {
    const int r = GetRValue(s.rgb);
    const int g = GetGValue(s.rgb);
    const int b = GetBValue(s.rgb);
    switch (id) {
    case IdHue: s.hsl.hue = value; break;
    case IdSat: s.hsl.sat = value; break;
    case IdLum: s.hsl.lum = value; break;
    case IdRed: s.rgb = RGB(value, g, b); break;
    case IdGreen: s.rgb = RGB(r, value, b); break;
    case IdBlue: s.rgb = RGB(r, g, value); break;
    default: break;
    }
}

// The digits of the text and the number they make, held below a bound that no field
// reaches so that a long paste cannot overflow.
struct Parsed {
    std::string digits;
    int value = 0;
};

Parsed parse(const std::string& text) {
    Parsed p;
    for (char c : text) {
        if (c < '0' || c > '9') continue;
        p.digits += c;
        p.value = std::min(p.value * 10 + (c - '0'), 100000);
    }
    return p;
}

LRESULT CALLBACK DigitsOnlyEditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    const auto classProc = reinterpret_cast<WNDPROC>(GetClassLongPtr(hwnd, GCLP_WNDPROC));
    if (!classProc) return DefWindowProc(hwnd, msg, wParam, lParam);
    // Printable characters other than digits are refused; control characters (Backspace,
    // the clipboard keys) go through.
    if (msg == WM_CHAR && wParam >= 0x20 && (wParam < '0' || wParam > '9')) {
        MessageBeep(0);
        return 0;
    }
    return CallWindowProc(classProc, hwnd, msg, wParam, lParam);
}

void tellGrid(HWND hDlg, int16_t id, UINT msg, WPARAM wParam, LPARAM lParam = 0) {
    SendDlgItemMessage(hDlg, id, msg, wParam, lParam);
}

} // namespace

void acceptDigitsOnly(HWND edit) {
    if (!IsWindow(edit)) return;
    SetWindowLongPtr(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DigitsOnlyEditProc));
    SendMessage(edit, EM_LIMITTEXT, NumberDigits, 0);
}

void showColor(ChooserState& s, ColorSource source) {
    const HWND hDlg = s.dialog;
    SendDlgItemMessage(hDlg, IdSample, SampleSetColor, 0, static_cast<LPARAM>(s.rgb));
    SendDlgItemMessage(hDlg, IdSpectrum, FieldSetHueSat, static_cast<WPARAM>(s.hsl.hue), s.hsl.sat);
    SendDlgItemMessage(hDlg, IdLumBar, LumSetHueSat, static_cast<WPARAM>(s.hsl.hue), s.hsl.sat);
    SendDlgItemMessage(hDlg, IdLumBar, LumSetLum, static_cast<WPARAM>(s.hsl.lum), 0);
    for (const NumberField& f : NumberFields) {
        if ((source == ColorSource::RgbField && f.rgb) ||
            (source == ColorSource::HslField && !f.rgb))
            continue;
        writeField(s, f.id, std::to_string(valueOf(s, f.id)));
    }
}

void onNumberChanged(ChooserState& s, int16_t id) {
    if (s.writingFields > 0) return;
    const NumberField* field = numberField(id);
    if (!field) return;
    const std::string text = textOf(s.dialog, id);
    const Parsed parsed = parse(text);
    const int value = std::min(parsed.value, field->max);
    // Too large a number is clamped and what is not a digit dropped, in the field itself;
    // the caret goes to the end of what is left.
    if (parsed.value > field->max || parsed.digits != text) {
        const std::string fixed =
            parsed.value > field->max ? std::to_string(field->max) : parsed.digits;
        writeField(s, id, fixed);
        const auto end = static_cast<WORD>(fixed.size());
        SendDlgItemMessage(s.dialog, id, EM_SETSEL, 0, MAKELPARAM(end, end));
    }
    if (value == valueOf(s, id)) return;
    setValue(s, id, value);
    if (field->rgb) {
        s.hsl = hslFromRgb(s.rgb);
        showColor(s, ColorSource::RgbField);
    } else {
        s.rgb = rgbFromHsl(s.hsl);
        showColor(s, ColorSource::HslField);
    }
}

void onSwatchPicked(ChooserState& s, int16_t gridId) {
    const LRESULT index = SendDlgItemMessage(s.dialog, gridId, GridGetSel, 0, 0);
    if (index < 0) return;
    const auto color = static_cast<COLORREF>(
        SendDlgItemMessage(s.dialog, gridId, GridGetColor, static_cast<WPARAM>(index), 0));
    if (color == CLR_INVALID) return;
    // The other grid keeps its selection: the custom grid's is where the next "Add to
    // Custom Colors" goes.
    s.rgb = color;
    s.hsl = hslFromRgb(color);
    showColor(s, ColorSource::Grid);
}

void onSpectrumChanged(ChooserState& s) {
    const auto both =
        static_cast<DWORD>(SendDlgItemMessage(s.dialog, IdSpectrum, FieldGetHueSat, 0, 0));
    s.hsl.hue = LOWORD(both);
    s.hsl.sat = HIWORD(both);
    s.rgb = rgbFromHsl(s.hsl);
    showColor(s, ColorSource::Spectrum);
}

void onLumChanged(ChooserState& s) {
    s.hsl.lum = static_cast<int>(SendDlgItemMessage(s.dialog, IdLumBar, LumGetLum, 0, 0));
    s.rgb = rgbFromHsl(s.hsl);
    showColor(s, ColorSource::LumBar);
}

// The current colour goes into the selected custom box, or the first one when none is
// selected, and the next box (after the last, the first) becomes the one to fill next.
void onAddCustom(ChooserState& s) {
    LRESULT index = SendDlgItemMessage(s.dialog, IdCustomGrid, GridGetSel, 0, 0);
    if (index < 0 || index >= static_cast<LRESULT>(s.custom.size())) index = 0;
    s.custom[static_cast<size_t>(index)] = s.rgb;
    tellGrid(s.dialog, IdCustomGrid, GridSetColor, static_cast<WPARAM>(index),
             static_cast<LPARAM>(s.rgb));
    const auto next = static_cast<WPARAM>((index + 1) % static_cast<LRESULT>(s.custom.size()));
    tellGrid(s.dialog, IdCustomGrid, GridSetSel, next);
}

} // namespace commdlg
