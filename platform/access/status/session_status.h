// session_status.h: whether assistive technology is on, as the session bus says.
#pragma once

#include <memory>
#include <string>

#include "access/modules.h"

namespace accessibility {

// Connects to the session bus at address and asks for org.a11y.Status, without waiting: the
// answer and its changes come through the display's wait, and listener is told of each.
// Null with a reason when the bus cannot be reached, or the display cannot watch it.
std::unique_ptr<StatusWatch> openSessionStatus(const char* address, display::Display& display,
                                               StatusListener& listener, std::string& error);

} // namespace accessibility
