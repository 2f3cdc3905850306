/*
 * Converts between UTF-8 and UTF-16 by hand. FromUtf8 decodes into a caller's buffer of at least
 * count units, takes fast paths for runs of ASCII and of three-byte sequences, and replaces each
 * broken sequence with U+FFFD. ToUtf8 joins surrogate pairs and encodes each code point in one to
 * four bytes. FromAscii and FromInt widen plain ASCII.
 */
#include "base/TextConv.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sky {

namespace {
constexpr char16_t kReplacement = 0xFFFD;

char16_t* PutCodePoint(char16_t* out, char32_t cp) {
    if (cp < 0x10000) {
        *out++ = static_cast<char16_t>(cp);
    } else {
        // Example: U+1F600 less 0x10000 is 0xF600, which gives the pair D83D DE00.
        cp -= 0x10000;
        *out++ = static_cast<char16_t>(0xD800 + (cp >> 10));
        *out++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
    return out;
}
}  // namespace

std::u16string TextConv::FromUtf8(const char* bytes, size_t count) {
    // No byte yields more than one unit (a four-byte sequence gives two units), so count units
    // always suffice; the string is then shrunk to the length actually written.
    std::u16string out(count, u'\0');
    out.resize(FromUtf8(bytes, count, count ? &out[0] : nullptr));
    return out;
}

size_t TextConv::FromUtf8(const char* bytes, size_t count, char16_t* out) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes);
    char16_t* const start = out;
    size_t i = 0;
    while (i < count) {
        // Runs of ASCII (most of a layout) are widened 16 bytes at a time.
        while (count - i >= 16) {
#if defined(__SSE2__)
            __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            int mask = _mm_movemask_epi8(chunk);
            // movemask collects the high bit of each byte, so the lowest set bit counts the ASCII
            // bytes in front. Example: for "ab" followed by 0xC3, bit 2 is the first one set, so
            // ascii is 2.
            int ascii = mask ? __builtin_ctz(static_cast<unsigned>(mask)) : 16;
            if (ascii == 0) break;
            // Mixed text keeps the ASCII in front of the first other byte: the units stored behind
            // it are written again, and out never runs ahead of the bytes read.
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(chunk, _mm_setzero_si128()));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(chunk, _mm_setzero_si128()));
            out += ascii;
            i += ascii;
            // Once a non-ASCII byte has been seen, the loop hands over to the byte-by-byte path.
            if (mask) break;
            continue;
#else
            uint64_t a, b;
            std::memcpy(&a, p + i, 8);
            std::memcpy(&b, p + i + 8, 8);
            // Without SSE2, a high bit in any of the 16 bytes sends the whole chunk to the byte
            // path.
            if ((a | b) & 0x8080808080808080ULL) break;
            for (int k = 0; k < 8; ++k) out[k] = static_cast<char16_t>((a >> (8 * k)) & 0xFF);
            for (int k = 0; k < 8; ++k) out[8 + k] = static_cast<char16_t>((b >> (8 * k)) & 0xFF);
#endif
            out += 16;
            i += 16;
        }
        if (i >= count) break;
        unsigned char b = p[i];
        if (b < 0x80) {
            *out++ = b;
            ++i;
            continue;
        }
        // Three bytes, the form of CJK text, one unit each unless overlong or a surrogate; a run of
        // them stays here.
        bool three = false;
        while (b >= 0xE0 && b <= 0xEF && count - i >= 3 && (p[i + 1] & 0xC0) == 0x80 && (p[i + 2] & 0xC0) == 0x80) {
            char32_t cp3 = (static_cast<char32_t>(b & 0x0F) << 12) | ((p[i + 1] & 0x3Fu) << 6) | (p[i + 2] & 0x3Fu);
            // An overlong or surrogate value leaves this loop, and the general path below turns it
            // into a replacement.
            if (cp3 < 0x800 || (cp3 >= 0xD800 && cp3 <= 0xDFFF)) break;
            *out++ = static_cast<char16_t>(cp3);
            i += 3;
            three = true;
            if (i >= count) break;
            b = p[i];
        }
        if (three) continue;
        int extra;
        char32_t cp, min;
        if (b >= 0xC2 && b <= 0xDF) { extra = 1; cp = b & 0x1F; min = 0x80; }
        else if (b >= 0xE0 && b <= 0xEF) { extra = 2; cp = b & 0x0F; min = 0x800; }
        else if (b >= 0xF0 && b <= 0xF4) { extra = 3; cp = b & 0x07; min = 0x10000; }
        else { *out++ = kReplacement; ++i; continue; }
        size_t j = i + 1;
        int got = 0;
        while (got < extra && j < count && (p[j] & 0xC0) == 0x80) {
            cp = (cp << 6) | (p[j] & 0x3F);
            ++j;
            ++got;
        }
        // Example: F4 90 80 80 decodes to 0x110000 and fails the upper bound.
        if (got < extra || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            // A broken sequence costs one replacement character; resynchronise after what was read.
            *out++ = kReplacement;
            // Example: for E4 B8 41, one continuation byte is read, so one replacement covers E4
            // B8 and decoding resumes at 41.
            i = (got == 0) ? i + 1 : j;
            continue;
        }
        out = PutCodePoint(out, cp);
        i = j;
    }
    return static_cast<size_t>(out - start);
}

std::string TextConv::ToUtf8(const char16_t* text, size_t count) {
    std::string out;
    // A single unit needs at most three bytes, and a pair needs four bytes for its two units.
    out.reserve(count * 3);
    for (size_t i = 0; i < count; ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < count && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            // An unpaired surrogate cannot be encoded, so it becomes U+FFFD, the three bytes EF BF
            // BD.
            cp = kReplacement;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

std::u16string TextConv::FromAscii(const char* text) {
    std::u16string out;
    // Bytes are widened unchanged up to the terminating zero.
    for (; *text; ++text) out.push_back(static_cast<unsigned char>(*text));
    return out;
}

std::u16string TextConv::FromInt(long long value) {
    // to_string gives only digits and a minus sign, all of them ASCII.
    return FromAscii(std::to_string(value).c_str());
}

}  // namespace sky
