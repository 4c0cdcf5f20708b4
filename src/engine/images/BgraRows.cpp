/*
 * Converts one row of pixels into blue, green, red, alpha order. It either swaps red and blue in
 * place in 4-byte pixels, or widens 3-byte pixels into a separate 4-byte row. Each entry point
 * takes a 16-byte SSSE3 shuffle path when the processor reports SSSE3 at run time, and the plain
 * loops otherwise. The shuffle paths leave the pixels past the last multiple of 4 to the plain
 * loops.
 */
#include "engine/images/BgraRows.h"

#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <tmmintrin.h>
#define BGRA_ROWS_SSSE3 1
#endif

namespace {

void SwapRedAndBluePlain(unsigned char* row, int width) {
    for (int x = 0; x < width; ++x, row += 4) {
        uint32_t p;
        std::memcpy(&p, row, 4);
        // The bytes in bits 0-7 and bits 16-23 trade places while bits 8-15 and 24-31 stay; on a
        // little-endian machine that swaps bytes 0 and 2 of the pixel.
        p = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
        std::memcpy(row, &p, 4);
    }
}

void ExpandRgbPlain(const unsigned char* from, unsigned char* to, int width) {
    for (int x = 0; x < width; ++x, from += 3, to += 4) {
        // On a little-endian machine the stored bytes are from[2], from[1], from[0] and 255.
        const uint32_t p = uint32_t(from[2]) | uint32_t(from[1]) << 8 | uint32_t(from[0]) << 16 | 0xFF000000u;
        std::memcpy(to, &p, 4);
    }
}

#ifdef BGRA_ROWS_SSSE3

__attribute__((target("ssse3"))) void SwapRedAndBlueSsse3(unsigned char* row, int width) {
    const __m128i order = _mm_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
    int x = 0;
    for (; x + 4 <= width; x += 4, row += 16) {
        __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row), _mm_shuffle_epi8(p, order));
    }
    // Width 10: two shuffles cover 8 pixels and the plain loop the last 2; a width under 4 goes to
    // the plain loop alone.
    SwapRedAndBluePlain(row, width - x);
}

__attribute__((target("ssse3"))) void ExpandRgbSsse3(const unsigned char* from, unsigned char* to, int width) {
    const __m128i order = _mm_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1);
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
    int x = 0;
    for (; x + 4 <= width; x += 4, from += 12, to += 16) {
        __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_or_si128(_mm_shuffle_epi8(p, order), opaque));
    }
    ExpandRgbPlain(from, to, width - x);
}

bool HasSsse3() {
    // Asked once; the static keeps the answer for every later row.
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}

#endif

}  // namespace

namespace BgraRows {

void SwapRedAndBlue(unsigned char* row, int width) {
#ifdef BGRA_ROWS_SSSE3
    if (HasSsse3()) return SwapRedAndBlueSsse3(row, width);
#endif
    SwapRedAndBluePlain(row, width);
}

void ExpandRgb(const unsigned char* from, unsigned char* to, int width) {
#ifdef BGRA_ROWS_SSSE3
    if (HasSsse3()) return ExpandRgbSsse3(from, to, width);
#endif
    ExpandRgbPlain(from, to, width);
}

}  // namespace BgraRows
