// color_words.h: a colour told in words, for a user who cannot see it.
#pragma once

#include "windows.h"

// The nearest of a few common colour names, then the colour's red, green and blue:
// "red, red 255 green 0 blue 0". The text is cut to fit Size characters, its NUL included;
// returns its length.
int16_t ColorInWords(COLORREF Color, LPSTR Text, int16_t Size);
