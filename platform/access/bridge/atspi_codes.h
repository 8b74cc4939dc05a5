// atspi_codes.h: the numbers AT-SPI gives roles and states (AtspiRole, AtspiStateType).
#pragma once

#include <cstdint>

namespace accessibility::atspi {

enum Role : uint32_t {
    RoleAlert = 2,
    RoleDialog = 16,
    RoleFiller = 20,
    RoleFrame = 23,
    RoleImage = 27,
    RoleLabel = 29,
    RoleList = 31,
    RoleListItem = 32,
    RolePanel = 39,
    RolePushButton = 43,
    RoleScrollBar = 48,
    RoleSlider = 51,
    RoleUnknown = 67,
    RoleApplication = 75,
    RoleEntry = 79,
};

enum State : uint32_t {
    StateActive = 1,
    StateEditable = 7,
    StateEnabled = 8,
    StateFocusable = 11,
    StateFocused = 12,
    StateModal = 16,
    StateSelectable = 22,
    StateSelected = 23,
    StateSensitive = 24,
    StateShowing = 25,
    StateSingleLine = 26,
    StateVertical = 29,
    StateVisible = 30,
    StateIsDefault = 39,
    StateSelectableText = 38,
};

constexpr uint64_t bit(State state) {
    return uint64_t{1} << state;
}

} // namespace accessibility::atspi
