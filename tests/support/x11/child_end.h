// child_end.h: ending a server the tests started as a child process.
#pragma once

#include <sys/types.h>

namespace x11_test {

// Asks the child to end (SIGTERM), kills it when it has not ended within 5 seconds, and
// reaps it, so that no server outlives its test.
void endChild(pid_t pid);

} // namespace x11_test
