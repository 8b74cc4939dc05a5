// line_ends.h: Windows text ends lines with CR LF; the desktop's clipboard text with LF.
#pragma once

#include <string>
#include <string_view>

namespace display::common {

// Every LF without a CR before it gets one.
std::string withCrLf(std::string_view text);

// Every CR LF becomes LF; a CR alone stays.
std::string withoutCr(std::string_view text);

} // namespace display::common
