// color_words.cpp: a colour told in words: the nearest common name and its three values.
#include "colorlist/color_words.h"

namespace {

struct NamedColor {
    const char* Name;
    BYTE Red, Green, Blue;
};

// The colours a user names without thinking; the 16 of the display's palette among them.
const NamedColor ColorNames[] = {
    {"black", 0, 0, 0},          {"white", 255, 255, 255},
    {"gray", 128, 128, 128},     {"light gray", 192, 192, 192},
    {"dark gray", 64, 64, 64},   {"red", 255, 0, 0},
    {"dark red", 128, 0, 0},     {"green", 0, 255, 0},
    {"dark green", 0, 128, 0},   {"blue", 0, 0, 255},
    {"dark blue", 0, 0, 128},    {"yellow", 255, 255, 0},
    {"olive", 128, 128, 0},      {"cyan", 0, 255, 255},
    {"teal", 0, 128, 128},       {"magenta", 255, 0, 255},
    {"purple", 128, 0, 128},     {"orange", 255, 128, 0},
    {"brown", 128, 64, 0},       {"pink", 255, 128, 192},
    {"sky blue", 128, 192, 255},
};

long Square(int Value) {
    return static_cast<long>(Value) * Value;
}

} // namespace

int16_t ColorInWords(COLORREF Color, LPSTR Text, int16_t Size) {
    if (Text == nullptr || Size <= 0) return 0;
    const int Red = GetRValue(Color);
    const int Green = GetGValue(Color);
    const int Blue = GetBValue(Color);
    const NamedColor* Nearest = &ColorNames[0];
    long NearestDistance = -1;
    for (const NamedColor& Named : ColorNames) {
        const long Distance =
            Square(Red - Named.Red) + Square(Green - Named.Green) + Square(Blue - Named.Blue);
        if (NearestDistance < 0 || Distance < NearestDistance) {
            Nearest = &Named;
            NearestDistance = Distance;
        }
    }
    char Words[64];
    wsprintf(Words, "%s, red %d green %d blue %d", Nearest->Name, Red, Green, Blue);
    int16_t Length = 0;
    while (Words[Length] != '\0' && Length < Size - 1) {
        Text[Length] = Words[Length];
        ++Length;
    }
    Text[Length] = '\0';
    return Length;
}
