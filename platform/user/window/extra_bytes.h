// extra_bytes.h: reading and writing the extra bytes of windows and classes at byte offsets.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace user {

// False when the value would not lie wholly inside the bytes.
template <typename T> bool readExtra(const std::vector<uint8_t>& bytes, int offset, T& value) {
    if (offset < 0 || static_cast<size_t>(offset) + sizeof(T) > bytes.size()) return false;
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return true;
}

template <typename T> bool writeExtra(std::vector<uint8_t>& bytes, int offset, T value) {
    if (offset < 0 || static_cast<size_t>(offset) + sizeof(T) > bytes.size()) return false;
    std::memcpy(bytes.data() + offset, &value, sizeof(T));
    return true;
}

} // namespace user
