// The C library functions the program and the graphics library call, for the DOS build.
#include <cstring>

extern "C" {

void* memcpy(void* to, const void* from, size_t n) {
    void* d = to;
    // The instruction advances both pointers and counts down to 0, so all three are in-out
    // operands and TO is kept for the return. It copies upwards only while the direction flag is
    // clear.
    asm volatile("rep movsb" : "+D"(d), "+S"(from), "+c"(n) : : "memory");
    return to;
}

void* memmove(void* to, const void* from, size_t n) {
    auto* d = static_cast<unsigned char*>(to);
    const auto* s = static_cast<const unsigned char*>(from);
    // Copying upwards is right unless the target starts inside the source; then going from the end
    // reads each byte before it is overwritten.
    if (d <= s || d >= s + n) return memcpy(to, from, n);
    while (n--) d[n] = s[n];
    return to;
}

void* memset(void* to, int c, size_t n) {
    void* d = to;
    // Only AL is stored, the low byte of C.
    asm volatile("rep stosb" : "+D"(d), "+c"(n) : "a"(c) : "memory");
    return to;
}

int memcmp(const void* a, const void* b, size_t n) {
    const auto* p = static_cast<const unsigned char*>(a);
    const auto* q = static_cast<const unsigned char*>(b);
    for (; n; --n, ++p, ++q)
        if (*p != *q) return *p < *q ? -1 : 1;
    return 0;
}

const void* memchr(const void* s, int c, size_t n) {
    const auto* p = static_cast<const unsigned char*>(s);
    for (; n; --n, ++p)
        if (*p == static_cast<unsigned char>(c)) return p;
    return nullptr;
}

size_t strlen(const char* s) {
    size_t n = 0;
    while (s[n]) ++n;
    return n;
}

int strcmp(const char* a, const char* b) {
    // A shorter B also stops the loop, its NUL differing from the character in A.
    for (; *a && *a == *b; ++a, ++b) {}
    return static_cast<unsigned char>(*a) - static_cast<unsigned char>(*b);
}

int strncmp(const char* a, const char* b, size_t n) {
    for (; n && *a && *a == *b; --n, ++a, ++b) {}
    // N at 0 means that all the characters allowed were equal.
    return n ? static_cast<unsigned char>(*a) - static_cast<unsigned char>(*b) : 0;
}

char* strncpy(char* to, const char* from, size_t n) {
    size_t i = 0;
    for (; i < n && from[i]; ++i) to[i] = from[i];
    // Fills the rest with NULs; a source of N or more characters leaves no terminator.
    for (; i < n; ++i) to[i] = 0;
    return to;
}

const char* strchr(const char* s, int c) {
    for (;; ++s) {
        // Tested before the end of the string, so searching for 0 finds the terminator.
        if (*s == static_cast<char>(c)) return s;
        if (!*s) return nullptr;
    }
}

} // extern "C"
