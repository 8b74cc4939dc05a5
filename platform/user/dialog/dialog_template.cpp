// dialog_template.cpp: modules and the dialog resources they hold.
//
// A module stands for a loaded program: it lives until it is destroyed, whatever window
// system comes and goes meanwhile. Its resources are looked up by name, case-insensitively
// as resource names are; a name given as MAKEINTRESOURCE(n) and the string "#n" name the
// same resource.
#include <memory>
#include <string>
#include <vector>

#include "user/dialog_template.h"
#include "window/internal.h"

namespace user {
namespace {

struct Module {
    HINSTANCE handle = 0;
    std::string name;
    std::vector<std::pair<std::string, const DialogTemplate*>> dialogs; // by resource key
};

// Module handles lie apart from window handles only for readability; they are checked
// against this table like every other handle.
constexpr HINSTANCE kFirstModule = 0x1000;
constexpr HINSTANCE kLastModule = 0x7FFF;

std::vector<Module>& modules() {
    static std::vector<Module> table;
    return table;
}

HINSTANCE nextModuleHandle() {
    static HINSTANCE next = kFirstModule;
    for (int tries = 0; tries <= kLastModule - kFirstModule; ++tries) {
        const HINSTANCE candidate = next;
        next = next >= kLastModule ? kFirstModule : static_cast<HINSTANCE>(next + 1);
        bool used = false;
        for (const Module& m : modules()) used = used || m.handle == candidate;
        if (!used) return candidate;
    }
    return 0;
}

bool isIntegerName(LPCSTR name) {
    return reinterpret_cast<uintptr_t>(name) <= 0xFFFF;
}

// The key a resource is found by: "#n" for a number, the name itself otherwise.
bool resourceKey(LPCSTR name, std::string& key) {
    if (!name) return false;
    if (isIntegerName(name)) {
        key = "#" + std::to_string(reinterpret_cast<uintptr_t>(name));
        return true;
    }
    key = name;
    return !key.empty();
}

Module* findModule(HINSTANCE handle) {
    if (handle == 0) return nullptr;
    for (Module& m : modules())
        if (m.handle == handle) return &m;
    return nullptr;
}

} // namespace

HINSTANCE createModule(LPCSTR moduleName, std::span<const ResourceEntry> resources) {
    Module module;
    module.name = (moduleName && !isIntegerName(moduleName)) ? moduleName : "";
    for (const ResourceEntry& entry : resources) {
        std::string key;
        if (!resourceKey(entry.name, key) || !entry.dialog) return 0;
        module.dialogs.emplace_back(std::move(key), entry.dialog);
    }
    module.handle = nextModuleHandle();
    if (module.handle == 0) return 0;
    modules().push_back(std::move(module));
    return modules().back().handle;
}

void destroyModule(HINSTANCE module) {
    std::erase_if(modules(), [module](const Module& m) { return m.handle == module; });
}

const DialogTemplate* findDialogTemplate(HINSTANCE module, LPCSTR name) {
    const Module* m = findModule(module);
    std::string key;
    if (!m || !resourceKey(name, key)) return nullptr;
    for (const auto& [entryKey, dialog] : m->dialogs)
        if (caseInsensitiveEqual(entryKey, key)) return dialog;
    return nullptr;
}

} // namespace user
