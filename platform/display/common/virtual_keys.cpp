// virtual_keys.cpp: the control characters of keys.
#include "virtual_keys.h"

#include "display/display.h"
#include "display/us_keyboard.h"

namespace display::common {

uint8_t controlCharOf(uint16_t vk, uint8_t modifiers) {
    if (modifiers & ModCtrl) return characterOfKey(vk, modifiers);
    switch (vk) {
    case VkBack:
    case VkTab:
    case VkReturn:
    case VkEscape: return static_cast<uint8_t>(vk);
    default: return 0;
    }
}

void placeBreakKey(uint16_t vk, uint8_t& scanCode, bool& extended) {
    if (vk == VkCancel) scanCodeOfKey(vk, scanCode, extended);
}

} // namespace display::common
