// monotonic_clock.cpp: CLOCK_MONOTONIC in milliseconds.
#include "monotonic_clock.h"

#include <time.h>

namespace display::common {

int64_t monotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

} // namespace display::common
