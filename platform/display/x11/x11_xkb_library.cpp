// x11_xkb_library.cpp: loading the keyboard libraries once.
#include "x11_xkb_library.h"

#include <dlfcn.h>

namespace display::x11 {

namespace {

// libxkbcommon-x11 brings libxkbcommon and libxcb-xkb with it; a symbol is looked up in
// the library and in those it brought.
constexpr const char kLibraryName[] = "libxkbcommon-x11.so.0";

bool loadInto(XkbLibrary& library, std::string& error) {
    void* handle = ::dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        error = why ? why : kLibraryName;
        return false;
    }
    const char* missing = nullptr;
#define QV_XKB_LOOKUP(name)                                                                        \
    library.name = reinterpret_cast<decltype(library.name)>(::dlsym(handle, #name));               \
    if (!library.name) missing = #name;
    QV_XKB_FUNCTIONS(QV_XKB_LOOKUP)
#undef QV_XKB_LOOKUP
    if (missing) {
        error = std::string(kLibraryName) + " has no " + missing;
        return false;
    }
    // Never unloaded: nothing else holds the handle, and the keymap's code is the library's.
    return true;
}

} // namespace

const XkbLibrary* loadXkbLibrary(std::string& error) {
    static XkbLibrary library;
    static std::string reason;
    static const bool loaded = loadInto(library, reason);
    if (!loaded) error = reason;
    return loaded ? &library : nullptr;
}

} // namespace display::x11
