// window_proc_entry.h: the class library's entry for the program's window procedures.
//
// Every window the class library makes reaches its object through this entry: the table
// that binds window handles to window objects. The application's constructor makes it; an
// application whose entry cannot be made has status EM_INVALIDMODULE and makes no window.
#pragma once

namespace classlib {

// Makes the entry if it does not exist yet; false when it cannot be made.
bool makeWindowProcEntry();

namespace testing {

// The next makeWindowProcEntry fails as if the system had refused it, once.
void refuseNextWindowProcEntry();

} // namespace testing
} // namespace classlib
