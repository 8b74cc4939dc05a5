// session_client.h: a python client of the program run on an X server and a session bus of
// its own, for the tests of the program with assistive technology.
//
// The X server is Xvfb; the session bus is dbus-run-session's, with what the session starts
// on demand as a desktop's does (Debian's AT-SPI bus launcher and registry, unless the
// client owns their names first). The client starts the program itself, does one case and
// ends with status 0 for a pass.
#pragma once

#include <string>

namespace access_test {

struct ClientRun {
    bool started = false;  // the X server and the client's folder were made
    bool finished = false; // the client ended within the case's bound
    int status = -1;       // its exit status, or 128 plus the signal that ended it
    std::string output;    // what it said last, standard output and error together
};

// Runs /usr/bin/python3 script program testCase in the private session; argv only, no shell.
ClientRun runInPrivateSession(const std::string& script, const std::string& program,
                              const std::string& testCase);

} // namespace access_test
