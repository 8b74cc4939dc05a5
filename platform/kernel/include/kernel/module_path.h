// module_path.h: where the program finds the modules it loads while it runs (the SDL2 and
// Wayland backends, the accessibility bridge), as LoadLibrary searches the program's folder.
#pragma once

#include <string>

namespace kernel {

// The folder of the running binary; "." when it cannot be read.
std::string binaryFolder();

// Where a module is looked for: beside the binary (the build tree), then, installed, in the
// program's library folder.
std::string modulePath(const std::string& binaryFolder, const char* fileName, bool installed);

} // namespace kernel
