// child_server.h: what the tests' private servers (Xvfb, Weston) share as child processes:
// whether their sockets exist, the end of their log for a failure message, and ending them.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace x11_test {

bool fileExists(const std::string& path);

// The last limit bytes of the log the server writes to fd, for a failure message.
std::string logTail(int fd, size_t limit);

// Asks the child to end (SIGTERM), kills it when it has not ended within 5 seconds, and
// reaps it, so that no server outlives its test.
void endChild(pid_t pid);

} // namespace x11_test
