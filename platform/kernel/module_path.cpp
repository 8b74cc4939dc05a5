// module_path.cpp: the program's folder and its modules' paths.
//
// Plain system calls rather than std::filesystem: that would bring the C++ run time's locale
// conversions and streams into the binary, with their start-up, for one readlink.
#include "kernel/module_path.h"

#include <unistd.h>

namespace kernel {

std::string binaryFolder() {
    char self[4096];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) return ".";
    const std::string path(self, static_cast<size_t>(length));
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string modulePath(const std::string& binaryFolder, const char* fileName, bool installed) {
    return installed ? binaryFolder + "/" + QV_MODULES_FROM_BINARY + "/" + fileName
                     : binaryFolder + "/" + fileName;
}

} // namespace kernel
