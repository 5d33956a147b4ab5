// snprintf for the DOS build: the conversions the program formats with (d, i, u, x, X, c,
// s, %), with the flags '-' and '0', a width, a precision for strings, and the length
// modifiers l, ll, h and z.
#include <cstdint>
#include <cstdio>

namespace {

// The target buffer as the text grows into it: characters that no longer fit are dropped but still
// counted.
struct Out {
    char* at;
    size_t room; // bytes that may still be written, the final NUL included
    int count;   // what the whole text would take
    void put(char c) {
        // The last free byte is held back for the NUL. With room 4, "hello" stores "hel", leaves
        // room at 1 and still counts 5.
        if (room > 1) {
            *at++ = c;
            --room;
        }
        ++count;
    }
};

// A zero or negative N adds nothing, so callers pass width minus length without checking that the
// text is shorter.
void pad(Out& out, int n, char c) {
    for (; n > 0; --n) out.put(c);
}

void number(Out& out, uint64_t value, bool negative, unsigned base, bool upper, int width,
            bool left, bool zero) {
    // Enough for the longest case, the 20 decimal digits of a 64-bit value.
    char digits[24];
    int n = 0;
    // Digits come out lowest first and are put in reverse below. The test at the end gives the
    // value 0 its one digit.
    do {
        const unsigned d = static_cast<unsigned>(value % base);
        digits[n++] = static_cast<char>(d < 10 ? '0' + d : (upper ? 'A' : 'a') + d - 10);
        value /= base;
    } while (value);
    const int length = n + (negative ? 1 : 0);
    if (!left && !zero) pad(out, width - length, ' ');
    // The sign goes after padding spaces but before padding zeros: -42 in width 6 is "   -42", or
    // "-00042" with '0'. With '-' the '0' flag has no effect.
    if (negative) out.put('-');
    if (!left && zero) pad(out, width - length, '0');
    while (n) out.put(digits[--n]);
    if (left) pad(out, width - length, ' ');
}

} // namespace

extern "C" int vsnprintf(char* text, size_t room, const char* f, va_list args) {
    Out out{text, room, 0};
    for (; *f; ++f) {
        if (*f != '%') {
            out.put(*f);
            continue;
        }
        ++f;
        bool left = false, zero = false;
        for (;; ++f) {
            if (*f == '-')
                left = true;
            else if (*f == '0')
                zero = true;
            else
                break;
        }
        int width = 0, precision = -1;
        for (; *f >= '0' && *f <= '9'; ++f) width = width * 10 + (*f - '0');
        if (*f == '.') {
            // A '.' without digits means precision 0, which prints nothing of a string; -1 stands
            // for no limit.
            precision = 0;
            for (++f; *f >= '0' && *f <= '9'; ++f) precision = precision * 10 + (*f - '0');
        }
        // Picks the type va_arg reads, which must match what the caller passed or the later
        // arguments go astray: 0 int, 1 long, 2 or more long long.
        int longs = 0;
        for (;; ++f) {
            if (*f == 'l')
                ++longs;
            else if (*f == 'z')
                longs = 1;
            else if (*f != 'h')
                break;
        }
        switch (*f) {
        case 'd':
        case 'i': {
            const int64_t v = longs >= 2 ? va_arg(args, long long)
                              : longs    ? va_arg(args, long)
                                         : va_arg(args, int);
            // Negated as unsigned, since the lowest int64_t has no positive counterpart and
            // negating it signed would overflow.
            const uint64_t magnitude =
                v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
            number(out, magnitude, v < 0, 10, false, width, left, zero);
            break;
        }
        case 'u':
        case 'x':
        case 'X': {
            const uint64_t v = longs >= 2 ? va_arg(args, unsigned long long)
                               : longs    ? va_arg(args, unsigned long)
                                          : va_arg(args, unsigned);
            number(out, v, false, *f == 'u' ? 10 : 16, *f == 'X', width, left, zero);
            break;
        }
        case 'c': {
            if (!left) pad(out, width - 1, ' ');
            out.put(static_cast<char>(va_arg(args, int)));
            if (left) pad(out, width - 1, ' ');
            break;
        }
        case 's': {
            const char* s = va_arg(args, const char*);
            if (!s) s = "(null)";
            // The width is filled from this cut length: "%5.3s" of "abcdef" gives two spaces and
            // "abc".
            int n = 0;
            while (s[n] && (precision < 0 || n < precision)) ++n;
            if (!left) pad(out, width - n, ' ');
            for (int i = 0; i < n; ++i) out.put(s[i]);
            if (left) pad(out, width - n, ' ');
            break;
        }
        case '%': out.put('%'); break;
        default:
            // The format ended inside a conversion: stepping back lets the loop's ++f land on the
            // NUL again instead of running past it. Other unknown letters print nothing and take
            // no argument.
            if (!*f) --f;
            break;
        }
    }
    // With room 0 the buffer is not touched at all.
    if (room) *out.at = 0;
    return out.count;
}

extern "C" int snprintf(char* text, size_t room, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int n = vsnprintf(text, room, format, args);
    va_end(args);
    return n;
}
