#pragma once
// The hot scans over a layout's UTF-16 text, shared by the parser and the cursor. The parser's
// text buffer has kPadding units behind its terminator, so the scans may read whole chunks of 8
// units (with SSE2): a chunk that holds the terminator still ends inside the buffer. Every scan
// stops at a NUL.
#include "ui/core/NameChars.h"

#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sky {

class MarkupScan {
public:
    static constexpr size_t kPadding = 8;

    static bool IsBlank(char16_t c) { return c >= 1 && c <= 32; }

    static char16_t* SkipBlanks(char16_t* p) {
        // Most calls find nothing or one blank to skip; indentation is worth a chunked scan.
        if (!IsBlank(*p)) return p;
        if (!IsBlank(*++p)) return p;
#if defined(__SSE2__)
        return FirstInChunks(p, [](__m128i x) {
            __m128i upTo32 = _mm_cmpeq_epi16(_mm_subs_epu16(x, _mm_set1_epi16(32)), _mm_setzero_si128());
            __m128i zero = _mm_cmpeq_epi16(x, _mm_setzero_si128());
            return _mm_movemask_epi8(_mm_andnot_si128(zero, upTo32)) ^ 0xFFFF;
        });
#else
        while (IsBlank(*p)) ++p;
        return p;
#endif
    }

    // NUL is not a name character, so this never runs past the end of the text.
    static char16_t* SkipName(char16_t* p) {
        while (NameChars::IsNameChar(*p)) ++p;
        return p;
    }

    // The first unit from p that is kTerminator, an ampersand or NUL.
    template <char16_t kTerminator>
    static char16_t* FindTextEnd(char16_t* p) {
#if defined(__SSE2__)
        return FirstInChunks(p, [](__m128i x) {
            __m128i hit = _mm_or_si128(_mm_cmpeq_epi16(x, _mm_set1_epi16(static_cast<short>(kTerminator))),
                                       _mm_cmpeq_epi16(x, _mm_set1_epi16(u'&')));
            return _mm_movemask_epi8(_mm_or_si128(hit, _mm_cmpeq_epi16(x, _mm_setzero_si128())));
        });
#else
        while (*p && *p != kTerminator && *p != u'&') ++p;
        return p;
#endif
    }

    // Moves the units from p down to out (out <= p) until kTerminator, an ampersand or NUL, which p
    // is left on; out is left behind the last unit moved.
    template <char16_t kTerminator>
    static void MoveTextDown(char16_t*& p, char16_t*& out) {
#if defined(__SSE2__)
        for (;;) {
            __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            __m128i hit = _mm_or_si128(_mm_cmpeq_epi16(x, _mm_set1_epi16(static_cast<short>(kTerminator))),
                                       _mm_cmpeq_epi16(x, _mm_set1_epi16(u'&')));
            int mask = _mm_movemask_epi8(_mm_or_si128(hit, _mm_cmpeq_epi16(x, _mm_setzero_si128())));
            if (mask) {
                for (int n = __builtin_ctz(static_cast<unsigned>(mask)) >> 1; n > 0; --n) *out++ = *p++;
                return;
            }
            // Whole chunk: the store reaches at most the units just loaded.
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), x);
            out += 8;
            p += 8;
        }
#else
        while (*p && *p != kTerminator && *p != u'&') *out++ = *p++;
#endif
    }

    // The first unit from p that is kUnit or NUL.
    template <char16_t kUnit>
    static char16_t* FindUnit(char16_t* p) {
#if defined(__SSE2__)
        return FirstInChunks(p, [](__m128i x) {
            return _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(x, _mm_set1_epi16(static_cast<short>(kUnit))),
                                                  _mm_cmpeq_epi16(x, _mm_setzero_si128())));
        });
#else
        while (*p && *p != kUnit) ++p;
        return p;
#endif
    }

    // The first NUL from p.
    static const char16_t* FindNul(const char16_t* p) {
#if defined(__SSE2__)
        return FirstInChunks(const_cast<char16_t*>(p),
                             [](__m128i x) { return _mm_movemask_epi8(_mm_cmpeq_epi16(x, _mm_setzero_si128())); });
#else
        while (*p) ++p;
        return p;
#endif
    }

private:
#if defined(__SSE2__)
    // The first unit from p whose lane hits() marks in its mask.
    template <class Hits>
    static char16_t* FirstInChunks(char16_t* p, Hits hits) {
        for (;; p += 8) {
            int mask = hits(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
            if (mask) return p + (__builtin_ctz(static_cast<unsigned>(mask)) >> 1);
        }
    }
#endif
};

}  // namespace sky
