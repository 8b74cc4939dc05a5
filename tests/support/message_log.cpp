// message_log.cpp: the logging window class.
#include "message_log.h"

namespace {

constexpr LPCSTR kClassName = "QvLogWindow";

MessageLog* logOf(HWND hwnd) {
    return reinterpret_cast<MessageLog*>(GetWindowLongPtr(hwnd, 0));
}

LRESULT CALLBACK logWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        SetWindowLongPtr(hwnd, 0, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
        if (MessageLog* log = logOf(hwnd)) log->adopt(hwnd);
    }
    MessageLog* log = logOf(hwnd);
    if (log) {
        log->add(hwnd, msg, wParam, lParam);
        if (log->handler())
            if (const std::optional<LRESULT> answer = log->handler()(hwnd, msg, wParam, lParam))
                return *answer;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

} // namespace

MessageLog::~MessageLog() {
    for (HWND hwnd : m_windows)
        if (IsWindow(hwnd) && logOf(hwnd) == this) SetWindowLongPtr(hwnd, 0, 0);
}

std::vector<LoggedMessage> MessageLog::only(std::initializer_list<UINT> messages) const {
    std::vector<LoggedMessage> out;
    for (const LoggedMessage& m : m_entries)
        for (UINT wanted : messages)
            if (m.message == wanted) out.push_back(m);
    return out;
}

int MessageLog::count(HWND hwnd, UINT message) const {
    int n = 0;
    for (const LoggedMessage& m : m_entries)
        if (m.hwnd == hwnd && m.message == message) ++n;
    return n;
}

std::optional<LoggedMessage> MessageLog::last(HWND hwnd, UINT message) const {
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it)
        if (it->hwnd == hwnd && it->message == message) return *it;
    return std::nullopt;
}

LPCSTR registerLogWindowClass() {
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = logWindowProc;
    wc.cbWndExtra = sizeof(MessageLog*);
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kClassName;
    WNDCLASS existing;
    if (!GetClassInfo(0, kClassName, &existing)) RegisterClass(&wc);
    return kClassName;
}

HWND createLogWindow(MessageLog& log, DWORD style, RECT rect, HWND parent, WORD id, LPCSTR text) {
    return CreateWindow(registerLogWindowClass(), text, style, rect.left, rect.top,
                        static_cast<int16_t>(rect.right - rect.left),
                        static_cast<int16_t>(rect.bottom - rect.top), parent, id, 0, &log);
}
