// headless_program.h: the whole program run in-process on an in-memory desktop, for timing.
//
// HeadlessProgram runs WinMain through the process entry on a HeadlessDisplay. The program
// runs its own message loop; each time it waits for input the idle step runs, looks at what
// the program shows and queues the next input. Input goes through the display as a user's
// would: mouse presses at screen points over the program's windows, keys, typed text.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "display/headless_display.h"
#include "windows.h"

namespace bench {

class HeadlessProgram {
public:
    // The step runs at every wait for input until the program ends.
    explicit HeadlessProgram(std::function<void(HeadlessProgram&)> idleStep);

    // Runs WinMain to its end and returns its status. A program still running after
    // maxIdleRounds waits is asked to quit, so a broken step cannot hang the benchmark.
    int run(int maxIdleRounds = 20000);

    display::HeadlessDisplay& display() { return m_display; }

    // The program's dialog, 0 while (or once) there is none.
    HWND dialog() const;
    // True once the dialog's native window is shown and has presented pixels.
    bool dialogPainted() const;
    // How often the dialog's native window has been given pixels, -1 without a dialog.
    int dialogPresentCount() const;
    // The number of items of the dialog's list box, -1 without a dialog.
    int itemCount() const;

    // A left click at the centre of a control of the dialog.
    void clickControl(int16_t id);
    // Replaces the text of the focused edit box as typed: Home, Shift+End, then the text.
    void retypeText(std::string_view text);
    // The desktop's close button on the dialog.
    void closeDialog();

    bool gaveUp() const { return m_gaveUp; }

private:
    void onIdle();
    const display::HeadlessDisplay::Window* dialogWindow() const;

    display::HeadlessDisplay m_display;
    std::function<void(HeadlessProgram&)> m_idleStep;
    int m_rounds = 0;
    int m_maxIdleRounds = 0;
    bool m_gaveUp = false;
};

} // namespace bench
