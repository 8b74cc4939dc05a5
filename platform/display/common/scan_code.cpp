// scan_code.cpp: the kernel's key numbers to set-1 scan codes.
#include "scan_code.h"

namespace display::common {
namespace {

struct ExtendedRow {
    uint8_t evdev;
    uint8_t code;
};

// The keys that a PC keyboard sends with the E0 prefix, by the kernel's numbers.
constexpr ExtendedRow kExtended[] = {
    {96, 0x1C},  // keypad Enter
    {97, 0x1D},  // right Ctrl
    {98, 0x35},  // keypad /
    {99, 0x37},  // Print Screen
    {100, 0x38}, // right Alt
    {102, 0x47}, // Home
    {103, 0x48}, // Up
    {104, 0x49}, // Page Up
    {105, 0x4B}, // Left
    {106, 0x4D}, // Right
    {107, 0x4F}, // End
    {108, 0x50}, // Down
    {109, 0x51}, // Page Down
    {110, 0x52}, // Insert
    {111, 0x53}, // Delete
};

constexpr uint8_t kNumLock = 69;
constexpr uint8_t kPause = 119;

} // namespace

bool setOneScanCodeOf(uint8_t keycode, uint8_t& code, bool& extended) {
    extended = false;
    if (keycode < 8) return false;
    const unsigned evdev = keycode - 8u;
    // Esc (1) to F12 (88) are set 1's own codes; 84 and 85 name keys a PC keyboard lacks.
    if (evdev >= 1 && evdev <= 88 && evdev != 84 && evdev != 85) {
        code = static_cast<uint8_t>(evdev);
        // Num Lock sends no E0, but Windows counts it among the extended keys (Pause has
        // the same code without the bit).
        extended = evdev == kNumLock;
        return true;
    }
    // Pause sends a sequence of its own (E1 1D 45); key messages carry 0x45 for it.
    if (evdev == kPause) {
        code = 0x45;
        return true;
    }
    for (const ExtendedRow& row : kExtended) {
        if (row.evdev == evdev) {
            code = row.code;
            extended = true;
            return true;
        }
    }
    return false;
}

} // namespace display::common
