// descriptor_watches.cpp: the descriptors a desktop display's wait watches beside its own.
#include "descriptor_watches.h"

#include <algorithm>

namespace display {

bool DescriptorWatches::add(DescriptorWatch& watch) {
    if (std::find(m_watches.begin(), m_watches.end(), &watch) == m_watches.end())
        m_watches.push_back(&watch);
    return true;
}

void DescriptorWatches::remove(DescriptorWatch& watch) {
    std::erase(m_watches, &watch);
    std::replace(m_polled.begin(), m_polled.end(), &watch, static_cast<DescriptorWatch*>(nullptr));
}

void DescriptorWatches::fill(std::vector<pollfd>& fds) {
    m_polled = m_watches;
    for (DescriptorWatch* watch : m_polled)
        fds.push_back({watch->descriptor(), watch->events(), 0});
}

bool DescriptorWatches::dispatch(const pollfd* first, size_t count) {
    bool ran = false;
    for (size_t i = 0; i < count && i < m_polled.size(); ++i) {
        if (first[i].revents == 0 || !m_polled[i]) continue;
        m_polled[i]->ready();
        ran = true;
    }
    return ran;
}

} // namespace display
