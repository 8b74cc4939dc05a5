// message_log.h: windows that write down every message they get, for tests of order.
//
// registerLogWindowClass() registers the class "QvLogWindow" (CS_DBLCLKS, white
// background). A window of it is made with createLogWindow(log, ...): its procedure appends
// each message to the log, then asks the log's handler, and passes whatever the handler
// does not answer to DefWindowProc. The log reaches the procedure through CREATESTRUCT and
// the window's extra bytes, so even WM_NCCREATE is written down. A log that goes away first
// lets its windows go on with DefWindowProc alone, so a test may leave windows open for the
// TestDesktop to destroy whatever the order of its locals.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "windows.h"

struct LoggedMessage {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class MessageLog {
public:
    using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

    MessageLog() = default;
    ~MessageLog();
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    void setHandler(Handler handler) { m_handler = std::move(handler); }
    const Handler& handler() const { return m_handler; }

    void add(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        m_entries.push_back({hwnd, message, wParam, lParam});
    }
    void clear() { m_entries.clear(); }
    void adopt(HWND hwnd) { m_windows.push_back(hwnd); }
    const std::vector<LoggedMessage>& entries() const { return m_entries; }

    // The messages in order, kept only when they are one of these numbers.
    std::vector<LoggedMessage> only(std::initializer_list<UINT> messages) const;
    int count(HWND hwnd, UINT message) const;
    // The last one of these for hwnd, if any.
    std::optional<LoggedMessage> last(HWND hwnd, UINT message) const;

private:
    std::vector<LoggedMessage> m_entries;
    std::vector<HWND> m_windows; // the windows that write into this log
    Handler m_handler;
};

LPCSTR registerLogWindowClass();

HWND createLogWindow(MessageLog& log, DWORD style, RECT rect, HWND parent = 0, WORD id = 0,
                     LPCSTR text = "");
