// dispatch_frame.h: objects that are shut down while a response is running.
//
// A response may run a modal loop (a message box, the colour chooser) in which the window
// system ends the main window, for instance when the program is asked to quit. The object
// whose response is still running, and its children, must outlive that: ShutDownWindow
// destroys the window at once, but deletes the object only when the outermost response of
// the class library has returned.
#pragma once

class TWindowsObject;

namespace classlib {

// A response of the class library is running while a frame exists.
class DispatchFrame {
public:
    DispatchFrame();
    ~DispatchFrame(); // the outermost one deletes the objects shut down meanwhile
    DispatchFrame(const DispatchFrame&) = delete;
    DispatchFrame& operator=(const DispatchFrame&) = delete;
};

class PendingDeletions {
public:
    // Deletes the object now, or once the outermost frame ends.
    static void deleteSoon(TWindowsObject* object);
    // The object is being deleted by someone else: it leaves the list.
    static void forget(TWindowsObject* object);
};

// Tells whether an object was deleted while the watch was on, for callers that let the
// window system run (a message box) while they hold an object that its window may delete.
class DeletionWatch {
public:
    explicit DeletionWatch(TWindowsObject* object);
    ~DeletionWatch();
    DeletionWatch(const DeletionWatch&) = delete;
    DeletionWatch& operator=(const DeletionWatch&) = delete;

    bool deleted() const { return m_deleted; }

private:
    TWindowsObject* m_object;
    bool* m_outer; // the watch this one interrupted
    bool m_deleted = false;
};

} // namespace classlib
