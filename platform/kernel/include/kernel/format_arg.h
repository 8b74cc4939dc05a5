// format_arg.h: one argument of wsprintf, carried with its kind so that a conversion never
// reads an argument as something it is not.
//
// The 16-bit wsprintf took its arguments through the C stack and trusted the format; here
// every argument is captured with its kind, a conversion that meets an argument of the wrong
// kind prints nothing, and a missing argument prints nothing. Integers are kept with their
// full value; each conversion narrows them as the 16-bit API would have seen them (%d to a
// signed 16-bit int, %ld to a 32-bit long).
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace kernel {

struct FormatArg {
    enum class Kind : uint8_t { Integer, String };
    Kind kind = Kind::Integer;
    uint64_t integer = 0;         // the value's bits, sign-extended from its own width
    const char* string = nullptr; // nullptr prints "(null)"
};

inline FormatArg formatArg(const char* s) {
    return {FormatArg::Kind::String, 0, s};
}
inline FormatArg formatArg(std::nullptr_t) {
    return {FormatArg::Kind::String, 0, nullptr};
}

template <class T>
requires std::is_integral_v<T> || std::is_enum_v<T> FormatArg formatArg(T value) {
    if constexpr (std::is_enum_v<T>) {
        return formatArg(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_signed_v<T>) {
        return {FormatArg::Kind::Integer, static_cast<uint64_t>(static_cast<int64_t>(value)),
                nullptr};
    } else {
        return {FormatArg::Kind::Integer, static_cast<uint64_t>(value), nullptr};
    }
}

// Anything else (a double, a std::string, a pointer to something other than characters)
// has no conversion in wsprintf and is refused when the call is compiled.
template <class T>
concept FormatArgument = requires(const T& value) {
    formatArg(value);
};

} // namespace kernel
