// dialog_modal.cpp: the modal loop, EndDialog, DialogBoxParam and DialogBox.
//
// Every modal box of the system runs through runModal, so that they all disable their owner,
// keep the other windows painting and give the quit request back the same way.
#include <new>
#include <vector>

#include "dialog/dialog_create.h"
#include "dialog/dialog_state.h"
#include "user/modal_loop.h"
#include "window/internal.h"

namespace user {
namespace {

// One running modal loop. EndDialog marks the frame as well as the dialog, so a result set
// just before the dialog is destroyed by its own procedure is not lost with its extra bytes.
struct ModalFrame {
    HWND box = 0;
    WindowSystem* system = nullptr;
    bool ended = false;
    int16_t result = 0;
    ModalFrame* outer = nullptr;
};

ModalFrame* g_innermost = nullptr;

class FrameScope {
public:
    explicit FrameScope(ModalFrame& frame) : m_frame(frame) {
        frame.outer = g_innermost;
        g_innermost = &frame;
    }
    ~FrameScope() { g_innermost = m_frame.outer; }
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;

private:
    ModalFrame& m_frame;
};

bool endFrames(HWND box, int16_t result) {
    bool found = false;
    for (ModalFrame* f = g_innermost; f; f = f->outer) {
        if (f->box == box && f->system == system()) {
            f->ended = true;
            f->result = result;
            found = true;
        }
    }
    return found;
}

HWND topLevelHandleOf(HWND hwnd) {
    const Window* top = topLevelOf(hwnd);
    return (top && top->handle != GetDesktopWindow()) ? top->handle : 0;
}

// Disables what the box is modal to, into disabled; the windows are given back in reverse
// order. The room to remember them is found first: without it nothing is disabled (a window
// disabled and then forgotten would stay disabled for good), and the box cannot run.
bool disableFor(HWND box, HWND owner, ModalScope scope, std::vector<HWND>& disabled) {
    std::vector<HWND> candidates;
    try {
        if (scope == ModalScope::Task) {
            if (const Window* desktop = windowOf(GetDesktopWindow()))
                candidates = desktop->children;
        } else if (const HWND top = topLevelHandleOf(owner)) {
            candidates.push_back(top);
        }
        disabled.reserve(candidates.size());
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (HWND hwnd : candidates) {
        if (hwnd == box || !IsWindow(hwnd) || !IsWindowEnabled(hwnd)) continue;
        EnableWindow(hwnd, FALSE);
        disabled.push_back(hwnd);
    }
    return true;
}

int16_t defaultButtonOf(HWND box) {
    const LRESULT answer = SendMessage(box, DM_GETDEFID, 0, 0);
    return HIWORD(answer) == DC_HASDEFID ? static_cast<int16_t>(LOWORD(answer)) : IDOK;
}

// The loop itself: until the frame ends, the box goes or WM_QUIT comes.
void runLoop(ModalFrame& frame, ModalOutcome& outcome, int16_t& quitCode) {
    const HWND box = frame.box;
    const HWND owner = GetWindow(box, GW_OWNER);
    const bool idleMessages = !(GetWindowLong(box, GWL_STYLE) & DS_NOIDLEMSG);
    bool idle = false;
    while (!frame.ended) {
        if (!IsWindow(box)) {
            outcome.destroyed = true;
            return;
        }
        MSG msg;
        if (!PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            // The owner hears once each time the queue runs dry that its box waits.
            if (!idle && owner && idleMessages)
                SendMessage(owner, WM_ENTERIDLE, MSGF_DIALOGBOX, MAKELPARAM(box, 0));
            idle = true;
            continue;
        }
        idle = false;
        if (msg.message == WM_QUIT) {
            outcome.quit = true;
            quitCode = static_cast<int16_t>(msg.wParam);
            return;
        }
        if (!IsDialogMessage(box, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
}

} // namespace

ModalOutcome runModal(HWND box, HWND owner, ModalScope scope) {
    ModalOutcome outcome;
    if (!IsWindow(box)) {
        outcome.destroyed = true;
        return outcome;
    }
    ModalFrame frame;
    frame.box = box;
    frame.system = system();
    frame.ended = dialogEnded(box);
    frame.result = dialogResultOf(box);
    const FrameScope scoped(frame);

    std::vector<HWND> disabled;
    int16_t quitCode = 0;
    if (!frame.ended) {
        // Shown first, so that the owner, deactivated while its focus is still in it,
        // remembers the control it goes back to.
        ShowWindow(box, SW_SHOW);
        if (disableFor(box, owner, scope, disabled))
            runLoop(frame, outcome, quitCode);
        else
            outcome.destroyed = true;
    }

    if (outcome.quit && IsWindow(box)) {
        outcome.result = defaultButtonOf(box);
    } else if (frame.ended) {
        outcome.result = frame.result;
        outcome.destroyed = false;
    }
    // The owner is enabled before the box goes, so that the activation passes back to it.
    for (auto it = disabled.rbegin(); it != disabled.rend(); ++it)
        if (IsWindow(*it)) EnableWindow(*it, TRUE);
    if (IsWindow(box)) DestroyWindow(box);
    const HWND top = topLevelHandleOf(owner);
    if (top && IsWindowVisible(top) && IsWindowEnabled(top) && GetActiveWindow() != top)
        SetActiveWindow(top);
    if (outcome.quit) PostQuitMessage(quitCode);
    return outcome;
}

int16_t dialogBoxIndirect(HINSTANCE instance, const DialogTemplate& dialog, HWND owner,
                          DLGPROC proc, LPARAM init) {
    const HWND hDlg = buildDialog(instance, dialog, owner, proc, init);
    if (!hDlg) return -1;
    const ModalScope scope = (dialog.style & DS_SYSMODAL) ? ModalScope::Task : ModalScope::Owner;
    const ModalOutcome outcome = runModal(hDlg, owner, scope);
    // A dialog destroyed without EndDialog gave no result.
    return outcome.destroyed ? -1 : outcome.result;
}

} // namespace user

using namespace user;

BOOL EndDialog(HWND hwndDlg, int16_t nResult) {
    if (!IsWindow(hwndDlg)) return FALSE;
    const bool dialog = isDialog(hwndDlg);
    if (dialog) markDialogEnded(hwndDlg, nResult);
    const bool running = endFrames(hwndDlg, nResult);
    return (dialog || running) ? TRUE : FALSE;
}

int16_t DialogBoxParam(HINSTANCE hinst, LPCSTR lpszTemplate, HWND hwndOwner, DLGPROC dlgprc,
                       LPARAM lParamInit) {
    const DialogTemplate* dialog = findDialogTemplate(hinst, lpszTemplate);
    if (!dialog) return -1;
    return dialogBoxIndirect(hinst, *dialog, hwndOwner, dlgprc, lParamInit);
}

int16_t DialogBox(HINSTANCE hinst, LPCSTR lpszTemplate, HWND hwndOwner, DLGPROC dlgprc) {
    return DialogBoxParam(hinst, lpszTemplate, hwndOwner, dlgprc, 0);
}
