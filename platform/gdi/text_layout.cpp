// text_layout.cpp: prefixes, line breaks and word breaks of DrawText.
#include "text_layout.h"

#include <utility>

namespace gdi {

namespace {

using Chars = std::vector<LaidOutChar>;

Chars withoutPrefixes(std::string_view text, bool prefix) {
    Chars chars;
    chars.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!prefix || c != '&') {
            chars.push_back({c, false});
        } else if (i + 1 < text.size()) {
            // "&&" is a plain '&'; any other "&x" underlines x. A lone '&' at the end shows
            // nothing.
            ++i;
            const auto next = static_cast<unsigned char>(text[i]);
            chars.push_back({next, next != '&'});
        }
    }
    return chars;
}

bool isSpace(unsigned char c) {
    return c == ' ' || c == '\t';
}

int measure(const SystemFont& font, const Chars& chars, size_t begin, size_t end,
            const LayoutOptions& options) {
    int x = 0;
    for (size_t i = begin; i < end; ++i) x += advanceAt(font, chars[i].c, x, options);
    return x;
}

TextLine makeLine(const SystemFont& font, const Chars& chars, size_t begin, size_t end,
                  const LayoutOptions& options) {
    TextLine line;
    line.chars.assign(chars.begin() + static_cast<ptrdiff_t>(begin),
                      chars.begin() + static_cast<ptrdiff_t>(end));
    line.width = measure(font, chars, begin, end, options);
    return line;
}

// Greedy breaking: as many words as fit on each line. A word wider than the whole line
// stands alone on its line and is not split; the spaces where a line breaks are dropped.
// The paragraph is chars [first, n).
void breakWords(const SystemFont& font, const Chars& chars, size_t first, size_t n,
                const LayoutOptions& options, std::vector<TextLine>& lines) {
    size_t start = first;
    do {
        size_t end = start;
        bool hasWord = false;
        for (size_t i = start; i < n;) {
            size_t wordEnd = i;
            while (wordEnd < n && !isSpace(chars[wordEnd].c)) ++wordEnd;
            size_t spaceEnd = wordEnd;
            while (spaceEnd < n && isSpace(chars[spaceEnd].c)) ++spaceEnd;
            if (hasWord && measure(font, chars, start, wordEnd, options) > options.maxWidth) break;
            hasWord = hasWord || wordEnd > i;
            end = spaceEnd;
            i = spaceEnd;
        }
        size_t visibleEnd = end;
        if (end < n)
            while (visibleEnd > start && isSpace(chars[visibleEnd - 1].c)) --visibleEnd;
        lines.push_back(makeLine(font, chars, start, visibleEnd, options));
        start = end;
    } while (start < n);
}

} // namespace

int advanceAt(const SystemFont& font, unsigned char c, int x, const LayoutOptions& options) {
    if (c == '\t' && options.expandTabs && options.tabWidth > 0)
        return (x / options.tabWidth + 1) * options.tabWidth - x;
    return font.advance(c);
}

std::vector<TextLine> layoutText(const SystemFont& font, std::string_view text,
                                 const LayoutOptions& options) {
    Chars chars = withoutPrefixes(text, options.prefix);
    std::vector<TextLine> lines;
    if (chars.empty()) return lines;
    if (options.singleLine) {
        // The one line takes the characters as they are, without a copy.
        TextLine line;
        line.width = measure(font, chars, 0, chars.size(), options);
        line.chars = std::move(chars);
        lines.push_back(std::move(line));
        return lines;
    }
    // A paragraph ends at CR LF, at a lone LF or at a lone CR; each is broken where it lies
    // among the characters.
    size_t begin = 0;
    for (size_t i = 0; i <= chars.size(); ++i) {
        const bool end = i == chars.size();
        if (!end && chars[i].c != '\n' && chars[i].c != '\r') continue;
        if (options.wordBreak)
            breakWords(font, chars, begin, i, options, lines);
        else
            lines.push_back(makeLine(font, chars, begin, i, options));
        if (end) break;
        if (chars[i].c == '\r' && i + 1 < chars.size() && chars[i + 1].c == '\n') ++i;
        begin = i + 1;
        // Text that ends with a line break has no empty line after it.
        if (begin == chars.size()) break;
    }
    return lines;
}

} // namespace gdi
