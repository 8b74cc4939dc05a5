// x_tools.cpp: xdotool, xwininfo, xprop and xwd seen through their printed output.
#include "x_tools.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <thread>

namespace x11_test {

// Works with the X server named by DISPLAY in two ways. Windows, properties and pixels are read by
// running command-line tools in a shell through run() and picking the values out of what they
// print. The keyboard mapping, selection owners, atoms and root resources go through an Xlib
// connection that is opened and closed within one call. Window ids travel as plain numbers, and
// hex() writes them in the form the tools take.
std::string run(const std::string& command, int* exitStatus) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        if (exitStatus) *exitStatus = -1;
        return output;
    }
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
    const int status = ::pclose(pipe);
    // A command ended by a signal has no exit code and reports -1, as a failed popen does. In a
    // pipeline the shell gives the code of the last command.
    if (exitStatus) *exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}

std::string hex(unsigned long value) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%lx", value);
    return text;
}

unsigned long windowNamed(const std::string& title) {
    // xdotool's own --sync polls only twice a second; asking often finds the window sooner.
    const std::string command = "xdotool search --name '^" + title + "$' 2>/dev/null";
    // 250 tries with 20 ms between them wait at least 5 seconds, plus the time xdotool itself
    // takes.
    for (int attempt = 0; attempt < 250; ++attempt) {
        std::istringstream ids(run(command));
        unsigned long id = 0;
        // Empty output makes the extraction fail, so the loop goes on. With several matches the
        // first id printed wins.
        if (ids >> id) return id;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return 0;
}

namespace {

// Takes the first place where label stands. atoi skips the blanks after it and stops at the first
// character that is no digit, so "Width: 800" gives 800.
int numberAfter(const std::string& text, const std::string& label) {
    const size_t at = text.find(label);
    if (at == std::string::npos) return -1;
    return std::atoi(text.c_str() + at + label.size());
}

} // namespace

XGeometry geometryOf(unsigned long xWindow) {
    const std::string info = run("xwininfo -id " + hex(xWindow) + " 2>&1");
    XGeometry g;
    g.x = numberAfter(info, "Absolute upper-left X:");
    g.y = numberAfter(info, "Absolute upper-left Y:");
    g.width = numberAfter(info, "Width:");
    g.height = numberAfter(info, "Height:");
    g.viewable = info.find("Map State: IsViewable") != std::string::npos;
    return g;
}

std::string property(unsigned long xWindow, const std::string& name) {
    // xprop prints "NAME(TYPE) = value", "NAME(WINDOW): window id # 0x..." or "NAME:  not found."
    std::string line =
        run("xprop " + (xWindow == 0 ? std::string("-root") : "-id " + hex(xWindow)) + " " + name +
            " 2>&1");
    while (!line.empty() && line.back() == '\n') line.pop_back();
    // The order decides which form is tried first. A string property comes back with the quotes
    // xprop prints, a window property as its id alone, and "not found." matches neither marker.
    for (const std::string marker : {" = ", "window id # "}) {
        const size_t at = line.find(marker);
        if (at != std::string::npos) return line.substr(at + marker.size());
    }
    return "";
}

Screenshot screenshotOf(unsigned long xWindow, const std::string& pngPath) {
    Screenshot shot;
    int status = 0;
    run("xwd -silent -id " + hex(xWindow) + " | convert xwd:- png:" + pngPath, &status);
    if (status != 0) return shot;
    // PPM is the simplest form to read back: a text header, then RGB bytes.
    const std::string ppm = run("convert " + pngPath + " -depth 8 ppm:-", &status);
    if (status != 0) return shot;
    // The header is four fields, perhaps with comments (the window's name) between them.
    std::istringstream in(ppm);
    // A token that starts with # drops the rest of its line, so words of a comment are not taken
    // for the width or height.
    const auto field = [&in]() {
        std::string token;
        while (in >> token && token[0] == '#') std::getline(in, token);
        return token;
    };
    const std::string magic = field();
    shot.width = std::atoi(field().c_str());
    shot.height = std::atoi(field().c_str());
    const int maxValue = std::atoi(field().c_str());
    // Exactly one whitespace byte ends the header. Skipping with >> would also swallow first pixel
    // bytes that happen to equal a space or newline.
    in.get();
    if (magic != "P6" || maxValue != 255 || shot.width <= 0 || shot.height <= 0) return {};
    const size_t count = static_cast<size_t>(shot.width) * shot.height;
    const size_t start = static_cast<size_t>(in.tellg());
    // Three bytes a pixel: a 300 x 200 picture needs 180000 bytes after the header, and a shorter
    // one gives an empty Screenshot.
    if (ppm.size() < start + count * 3) return {};
    shot.pixels.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const auto* rgb = reinterpret_cast<const unsigned char*>(ppm.data() + start + i * 3);
        // Bytes 0x12, 0x34, 0x56 become 0x123456.
        shot.pixels[i] = (uint32_t{rgb[0]} << 16) | (uint32_t{rgb[1]} << 8) | rgb[2];
    }
    return shot;
}

bool mapKeys(const std::vector<KeyMapping>& keys) {
    ::Display* x = XOpenDisplay(nullptr);
    if (!x) return false;
    for (const KeyMapping& key : keys) {
        KeySym syms[2] = {key.keysym, key.shiftedKeysym};
        // Two keysyms for one keycode in each call: the first is typed without Shift, the second
        // with it.
        XChangeKeyboardMapping(x, key.keycode, 2, syms, 1);
    }
    XSync(x, False);
    XCloseDisplay(x);
    return true;
}

unsigned long selectionOwner(const std::string& selection) {
    ::Display* x = XOpenDisplay(nullptr);
    if (!x) return 0;
    // False creates a missing atom, so a selection name nobody has used yet simply has no owner
    // and gives 0.
    const unsigned long owner = XGetSelectionOwner(x, XInternAtom(x, selection.c_str(), False));
    XCloseDisplay(x);
    return owner;
}

bool internAtom(const std::string& name) {
    ::Display* x = XOpenDisplay(nullptr);
    if (!x) return false;
    // The atom outlives this connection and goes only when the server resets.
    const Atom atom = XInternAtom(x, name.c_str(), False);
    XSync(x, False);
    XCloseDisplay(x);
    return atom != None;
}

bool setRootResources(const std::string& resources) {
    ::Display* x = XOpenDisplay(nullptr);
    if (!x) return false;
    XChangeProperty(x, DefaultRootWindow(x), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(resources.data()),
                    static_cast<int>(resources.size()));
    XSync(x, False);
    XCloseDisplay(x);
    return true;
}

} // namespace x11_test
