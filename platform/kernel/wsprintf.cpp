// wsprintf.cpp: the formatter behind wsprintf.
#include <algorithm>
#include <cstring>

#include "winbase.h"

namespace {

// Writes into the caller's buffer and silently drops what does not fit, keeping one byte
// for the NUL: the output is cut, never written past the end.
class BoundedOutput {
public:
    BoundedOutput(char* out, size_t size)
        : m_out(out), m_room(std::min(size, WSPRINTF_LIMIT) - 1) {}

    void put(char c) {
        if (m_count < m_room) m_out[m_count++] = c;
    }
    void put(const char* s, size_t n) {
        for (size_t i = 0; i < n && !full(); ++i) put(s[i]);
    }
    void repeat(char c, size_t n) {
        for (size_t i = 0; i < n && !full(); ++i) put(c);
    }
    bool full() const { return m_count >= m_room; }
    int16_t finish() {
        m_out[m_count] = '\0';
        return static_cast<int16_t>(m_count);
    }

private:
    char* m_out;
    size_t m_room;
    size_t m_count = 0;
};

struct Field {
    bool leftAlign = false;
    bool alternate = false; // '#': 0x or 0X before a hex number
    bool zeroPad = false;
    size_t width = 0;
    bool hasPrecision = false;
    size_t precision = 0;
    bool isLong = false;
};

// No field can be wider than the output, so a longer width or precision changes nothing.
constexpr size_t MaxField = WSPRINTF_LIMIT;

size_t readNumber(const char*& p) {
    size_t n = 0;
    while (*p >= '0' && *p <= '9') {
        n = std::min(n * 10 + static_cast<size_t>(*p - '0'), MaxField);
        ++p;
    }
    return n;
}

Field readField(const char*& p) {
    Field field;
    for (;; ++p) {
        if (*p == '-')
            field.leftAlign = true;
        else if (*p == '#')
            field.alternate = true;
        else if (*p == '0')
            field.zeroPad = true;
        else
            break;
    }
    field.width = readNumber(p);
    if (*p == '.') {
        ++p;
        field.hasPrecision = true;
        field.precision = readNumber(p);
    }
    if (*p == 'l') {
        field.isLong = true;
        ++p;
    } else if (*p == 'h') {
        ++p;
    }
    return field;
}

void putField(BoundedOutput& out, const Field& field, const char* text, size_t length) {
    const size_t padding = field.width > length ? field.width - length : 0;
    if (!field.leftAlign) out.repeat(' ', padding);
    out.put(text, length);
    if (field.leftAlign) out.repeat(' ', padding);
}

// A number is sign or prefix, then zeros up to the precision (or, with '0' and no
// precision, up to the width), then its digits.
void putNumber(BoundedOutput& out, const Field& field, uint32_t magnitude, bool negative, int base,
               bool upper) {
    char digits[16];
    size_t count = 0;
    const char* alphabet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    for (uint32_t v = magnitude; v != 0; v /= base) digits[count++] = alphabet[v % base];
    // As in C, an explicit precision of 0 prints no digits for the value 0.
    if (count == 0 && !(field.hasPrecision && field.precision == 0)) digits[count++] = '0';

    char prefix[2];
    size_t prefixLength = 0;
    if (negative) prefix[prefixLength++] = '-';
    if (field.alternate && base == 16 && magnitude != 0) {
        prefix[prefixLength++] = '0';
        prefix[prefixLength++] = upper ? 'X' : 'x';
    }

    size_t zeros = field.hasPrecision && field.precision > count ? field.precision - count : 0;
    const size_t body = prefixLength + zeros + count;
    size_t padding = field.width > body ? field.width - body : 0;
    if (field.zeroPad && !field.leftAlign && !field.hasPrecision) {
        zeros += padding;
        padding = 0;
    }
    if (!field.leftAlign) out.repeat(' ', padding);
    out.put(prefix, prefixLength);
    out.repeat('0', zeros);
    while (count > 0) out.put(digits[--count]);
    if (field.leftAlign) out.repeat(' ', padding);
}

void putInteger(BoundedOutput& out, const Field& field, char type, uint64_t bits) {
    // The 16-bit API saw an int or, with l, a long: only those low bits reach the format.
    const uint32_t value = field.isLong ? static_cast<uint32_t>(bits) : static_cast<uint16_t>(bits);
    if (type == 'd' || type == 'i') {
        const int32_t signedValue =
            field.isLong ? static_cast<int32_t>(value) : static_cast<int16_t>(value);
        const uint32_t magnitude = signedValue < 0 ? 0u - static_cast<uint32_t>(signedValue)
                                                   : static_cast<uint32_t>(signedValue);
        putNumber(out, field, magnitude, signedValue < 0, 10, false);
    } else if (type == 'u') {
        putNumber(out, field, value, false, 10, false);
    } else {
        putNumber(out, field, value, false, 16, type == 'X');
    }
}

void putString(BoundedOutput& out, const Field& field, const char* s) {
    if (s == nullptr) s = "(null)";
    size_t length = 0;
    const size_t limit = field.hasPrecision ? field.precision : MaxField;
    while (length < limit && s[length] != '\0') ++length;
    putField(out, field, s, length);
}

void putConversion(BoundedOutput& out, const Field& field, char type,
                   const kernel::FormatArg* arg) {
    // A missing argument, or one of a kind the conversion cannot read, prints nothing.
    if (arg == nullptr) return;
    const bool isInteger = arg->kind == kernel::FormatArg::Kind::Integer;
    switch (type) {
    case 'd':
    case 'i':
    case 'u':
    case 'x':
    case 'X':
        if (isInteger) putInteger(out, field, type, arg->integer);
        return;
    case 'c':
        if (isInteger) {
            const char c = static_cast<char>(arg->integer);
            putField(out, field, &c, 1);
        }
        return;
    case 's':
        // NULL is the integer 0 in this API, so a 0 stands for the null pointer it was.
        if (!isInteger)
            putString(out, field, arg->string);
        else if (arg->integer == 0)
            putString(out, field, nullptr);
        return;
    default: return;
    }
}

bool isConversion(char type) {
    return std::strchr("diuxXcs", type) != nullptr && type != '\0';
}

} // namespace

int16_t wvsprintfBounded(LPSTR lpOut, size_t size, LPCSTR lpFmt,
                         std::span<const kernel::FormatArg> args) {
    if (lpOut == nullptr || size == 0) return 0;
    BoundedOutput out(lpOut, size);
    if (lpFmt == nullptr) return out.finish();
    size_t nextArg = 0;
    for (const char* p = lpFmt; *p != '\0' && !out.full();) {
        if (*p != '%') {
            out.put(*p++);
            continue;
        }
        ++p;
        if (*p == '%') {
            out.put(*p++);
            continue;
        }
        const Field field = readField(p);
        const char type = *p;
        if (type == '\0') break;
        ++p;
        if (!isConversion(type)) {
            out.put(type);
            continue;
        }
        const kernel::FormatArg* arg = nextArg < args.size() ? &args[nextArg] : nullptr;
        ++nextArg;
        putConversion(out, field, type, arg);
    }
    return out.finish();
}
