// string_compare.cpp: lstrcmp and lstrcmpi, the "string sort" of the ANSI code page.
#include "winbase.h"

namespace {

// Code page 1252 letters above 0x7F with an upper-case form that has a lower-case partner:
// S, OE and Z with caron, Y with diaeresis, and 0xC0..0xDE except the multiplication sign.
unsigned char foldCase(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + ('a' - 'A'));
    if (c == 0x8A || c == 0x8C || c == 0x8E) return static_cast<unsigned char>(c + 0x10);
    if (c == 0x9F) return 0xFF;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 0x20);
    return c;
}

bool isLetter(unsigned char c) {
    const unsigned char lower = foldCase(c);
    if (lower >= 'a' && lower <= 'z') return true;
    switch (lower) {
    case 0x83: // f with hook
    case 0x9A: // s with caron
    case 0x9C: // oe
    case 0x9E: // z with caron
    case 0xAA: // feminine ordinal
    case 0xB5: // micro sign
    case 0xBA: // masculine ordinal
    case 0xDF: // sharp s
    case 0xFF: // y with diaeresis
        return true;
    default: return lower >= 0xE0 && lower != 0xF7;
    }
}

bool isDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

// The sort weight of one byte: symbols and punctuation first (by byte value, the NUL that
// ends a string lowest of all, so a prefix sorts first), then the digits, then the letters.
int weight(unsigned char c) {
    if (isDigit(c)) return 0x100 + c;
    if (isLetter(c)) return 0x200 + foldCase(c);
    return c;
}

int16_t sign(int difference) {
    return static_cast<int16_t>((difference > 0) - (difference < 0));
}

int16_t compareIgnoringCase(LPCSTR a, LPCSTR b) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(a != nullptr ? a : "");
    const unsigned char* q = reinterpret_cast<const unsigned char*>(b != nullptr ? b : "");
    for (;; ++p, ++q) {
        const int difference = weight(*p) - weight(*q);
        if (difference != 0) return sign(difference);
        if (*p == 0) return 0;
    }
}

} // namespace

int16_t lstrcmpi(LPCSTR lpString1, LPCSTR lpString2) {
    return compareIgnoringCase(lpString1, lpString2);
}

int16_t lstrcmp(LPCSTR lpString1, LPCSTR lpString2) {
    const int16_t ignoringCase = compareIgnoringCase(lpString1, lpString2);
    if (ignoringCase != 0 || lpString1 == nullptr || lpString2 == nullptr) return ignoringCase;
    // Equal but for letter case: the first letter whose case differs decides, lower first.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(lpString1);
    const unsigned char* q = reinterpret_cast<const unsigned char*>(lpString2);
    for (; *p != 0; ++p, ++q) {
        if (*p != *q) return foldCase(*p) == *p ? -1 : 1;
    }
    return 0;
}
