// x_tools.h: looking at the private X server from outside, as a user's tools would.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace x11_test {

// Runs a shell command (DISPLAY is already the private server's) and returns its output.
std::string run(const std::string& command, int* exitStatus = nullptr);

// The X window whose name is exactly title, 0 after a few seconds without one.
unsigned long windowNamed(const std::string& title);

struct XGeometry {
    int x = -1; // absolute position of the top-left corner
    int y = -1;
    int width = -1;
    int height = -1;
    bool viewable = false; // mapped and all its ancestors too
};
XGeometry geometryOf(unsigned long xWindow);

// The value xprop prints for a property of a window (0: the root window), "" when it has none.
std::string property(unsigned long xWindow, const std::string& name);

// The window's pixels as 0x00RRGGBB, read from the screen with xwd; the PNG is kept at
// pngPath for a person to look at.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
Screenshot screenshotOf(unsigned long xWindow, const std::string& pngPath);

// Puts keysyms (unshifted, shifted) on a key, as a keyboard layout with those keys would.
struct KeyMapping {
    int keycode;
    unsigned long keysym;
    unsigned long shiftedKeysym;
};
bool mapKeys(const std::vector<KeyMapping>& keys);

// The window that owns the selection (CLIPBOARD, PRIMARY), 0 when none does.
unsigned long selectionOwner(const std::string& selection);

// Makes the atom exist, as a window manager does when it starts: SDL sets some hints only
// for atoms that exist.
bool internAtom(const std::string& name);

// Replaces the root window's resource database, as a desktop's settings daemon does.
bool setRootResources(const std::string& resources);

std::string hex(unsigned long value);

} // namespace x11_test
