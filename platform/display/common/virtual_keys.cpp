// virtual_keys.cpp: the control characters of keys.
#include "virtual_keys.h"

#include "display/display.h"

namespace display::common {

uint8_t controlCharOf(uint16_t vk, uint8_t modifiers) {
    if (modifiers & ModCtrl)
        return (vk >= 'A' && vk <= 'Z') ? static_cast<uint8_t>(vk - 'A' + 1) : 0;
    switch (vk) {
    case VkBack:
    case VkTab:
    case VkReturn:
    case VkEscape: return static_cast<uint8_t>(vk);
    default: return 0;
    }
}

} // namespace display::common
