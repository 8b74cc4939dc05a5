// text_layout.h: how DrawText breaks text into lines, before anything is drawn.
#pragma once

#include <string_view>
#include <vector>

#include "gdi/system_font.h"

namespace gdi {

// One character as drawn: the '&' of a prefix is gone and the character after it marked.
struct LaidOutChar {
    unsigned char c = 0;
    bool underlined = false;
};

struct TextLine {
    std::vector<LaidOutChar> chars;
    int width = 0;
};

struct LayoutOptions {
    bool singleLine = false; // line breaks are characters like any other
    bool wordBreak = false;  // lines are broken between words to fit maxWidth
    bool prefix = true;      // "&x" underlines x, "&&" is one '&'
    bool expandTabs = false; // a tab moves to the next multiple of tabWidth
    int tabWidth = 64;
    int maxWidth = 0;
};

// The pixels a character takes when it starts x pixels from the start of its line.
int advanceAt(const SystemFont& font, unsigned char c, int x, const LayoutOptions& options);

std::vector<TextLine> layoutText(const SystemFont& font, std::string_view text,
                                 const LayoutOptions& options);

} // namespace gdi
