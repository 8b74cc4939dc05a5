// monotonic_clock.h: the clock a desktop backend's now() counts from.
#pragma once

#include <cstdint>

namespace display::common {

// Milliseconds on the monotonic clock: never set back, whatever the wall clock does.
int64_t monotonicMs();

} // namespace display::common
