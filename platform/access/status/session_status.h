// session_status.h: whether assistive technology is on, as the session bus says.
#pragma once

#include <memory>
#include <string>

#include "access/modules.h"

namespace accessibility {

// Connects to the session bus at address, reads org.a11y.Status and watches its changes
// through the display's wait, telling listener of each. Null with a reason when it cannot.
std::unique_ptr<StatusWatch> openSessionStatus(const char* address, display::Display& display,
                                               StatusListener& listener, std::string& error);

} // namespace accessibility
