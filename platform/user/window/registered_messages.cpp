// registered_messages.cpp: RegisterWindowMessage, message numbers that programs and the
// common dialogs agree on by name.
#include <new>

#include "window/internal.h"

namespace {

constexpr UINT kFirstRegistered = 0xC000;
constexpr size_t kRegisteredCount = 0x10000 - kFirstRegistered;

} // namespace

using namespace user;

UINT RegisterWindowMessage(LPCSTR lpszString) {
    WindowSystem* ws = system();
    if (!ws || !lpszString || *lpszString == '\0') return 0;
    std::vector<std::string>& names = ws->registeredMessages();
    for (size_t i = 0; i < names.size(); ++i)
        if (caseInsensitiveEqual(names[i], lpszString))
            return static_cast<UINT>(kFirstRegistered + i);
    if (names.size() >= kRegisteredCount) return 0;
    // Without memory for the name no number is given out.
    try {
        names.emplace_back(lpszString);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return static_cast<UINT>(kFirstRegistered + names.size() - 1);
}
