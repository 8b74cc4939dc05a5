// descriptor_watches.h: the descriptors a desktop display's wait watches beside its own.
#pragma once

#include <poll.h>

#include <vector>

#include "display/display.h"

namespace display {

class DescriptorWatches {
public:
    bool add(DescriptorWatch& watch);
    void remove(DescriptorWatch& watch);

    // Appends one pollfd per watch to fds, in the order of the watches.
    void fill(std::vector<pollfd>& fds);
    // Runs ready() of each watch whose pollfd (from first on, as fill appended them) saw
    // something. True when one ran. A watch removed by another's ready() is not called.
    bool dispatch(const pollfd* first, size_t count);

private:
    std::vector<DescriptorWatch*> m_watches;
    std::vector<DescriptorWatch*> m_polled; // the watches of the last fill, in its order
};

} // namespace display
