// sdl_leak_suppressions.cpp: a leak that belongs to a system library SDL loads, not to us.
//
// LeakSanitizer reads these when the test binary is built with it. At start-up SDL tries to
// reach the session bus; libdbus keeps what it allocated for that until the process ends.
// Each line names one library only, so a leak in our code or in SDL itself is still reported.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
