// scratch_folder.h: a folder of the test's own under /tmp, removed with the object.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace e2e_test {

class ScratchFolder {
public:
    // prefix names the folder for a person who finds one left by a killed test.
    explicit ScratchFolder(const std::string& prefix) {
        std::string name = "/tmp/" + prefix + "_XXXXXX";
        if (::mkdtemp(name.data())) m_path = name;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Empty when the folder could not be made.
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace e2e_test
