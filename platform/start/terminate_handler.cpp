// terminate_handler.cpp: what the program says when the C++ run time must end it.
//
// The run time's own handler names the type of the exception that ended the program, with
// its demangler: some 40 KiB of the binary that the program would map for a message it
// never gives, since main() catches everything. This one, with the same name, takes its
// place in the statically linked run time; it says why in one line and aborts, as that one
// does. It must be in the program's own objects, which the linker reads before the run
// time's archive.
#include <cstdio>
#include <cstdlib>

namespace __gnu_cxx {

// Reached only from std::terminate: an exception that left a function that promised none,
// or one thrown while another was unwinding.
void __verbose_terminate_handler() {
    std::fputs("quorvalent: stopped by an error it could not recover from\n", stderr);
    std::abort();
}

} // namespace __gnu_cxx
