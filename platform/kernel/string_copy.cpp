// string_copy.cpp: lstrlen, lstrcpy and lstrcat.
#include <cstring>

#include "winbase.h"

int16_t lstrlen(LPCSTR lpString) {
    if (lpString == nullptr) return 0;
    const size_t length = std::strlen(lpString);
    return length > INT16_MAX ? INT16_MAX : static_cast<int16_t>(length);
}

LPSTR lstrcpy(LPSTR lpString1, LPCSTR lpString2) {
    if (lpString1 == nullptr || lpString2 == nullptr) return nullptr;
    // memmove, because a caller may copy a string onto a later part of itself.
    std::memmove(lpString1, lpString2, std::strlen(lpString2) + 1);
    return lpString1;
}

LPSTR lstrcat(LPSTR lpString1, LPCSTR lpString2) {
    if (lpString1 == nullptr || lpString2 == nullptr) return nullptr;
    std::memmove(lpString1 + std::strlen(lpString1), lpString2, std::strlen(lpString2) + 1);
    return lpString1;
}
