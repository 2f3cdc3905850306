/*
 * Converts text between UTF-8 and UTF-16, and widens ASCII and integers to UTF-16. Invalid input
 * never stops a conversion: each bad sequence or lone surrogate becomes U+FFFD.
 */
#include "ui/core/TextConv.h"

namespace sky {

namespace {
constexpr char16_t kReplacement = 0xFFFD;

void AppendCodePoint(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        cp -= 0x10000;
        // A code point above U+FFFF is split into a surrogate pair: U+1F600 gives 0xF600, whose
        // high ten bits 0x3D and low ten bits 0x200 make 0xD83D 0xDE00.
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}
}  // namespace

std::u16string TextConv::FromUtf8(const char* bytes, size_t count) {
    std::u16string out;
    out.reserve(count);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes);
    size_t i = 0;
    while (i < count) {
        unsigned char b = p[i];
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        int extra;
        char32_t cp, min;
        // Lead bytes 0xC0, 0xC1 and 0xF5 and above, and stray continuation bytes, are never valid
        // and fall to the replacement branch.
        if (b >= 0xC2 && b <= 0xDF) { extra = 1; cp = b & 0x1F; min = 0x80; }
        else if (b >= 0xE0 && b <= 0xEF) { extra = 2; cp = b & 0x0F; min = 0x800; }
        else if (b >= 0xF0 && b <= 0xF4) { extra = 3; cp = b & 0x07; min = 0x10000; }
        else { out.push_back(kReplacement); ++i; continue; }
        size_t j = i + 1;
        int got = 0;
        while (got < extra && j < count && (p[j] & 0xC0) == 0x80) {
            // Each continuation byte adds six bits: E2 82 AC builds 0x02, then 0x82, then 0x20AC.
            cp = (cp << 6) | (p[j] & 0x3F);
            ++j;
            ++got;
        }
        // Overlong forms such as E0 80 80, values above U+10FFFF and encoded surrogates such as ED
        // A0 80 are rejected as well as truncated sequences.
        if (got < extra || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            // A broken sequence costs one replacement character; resynchronise after what was read.
            out.push_back(kReplacement);
            // With no continuation byte only the lead byte is dropped; otherwise E2 82 followed by
            // "A" drops both bytes and "A" is decoded next.
            i = (got == 0) ? i + 1 : j;
            continue;
        }
        AppendCodePoint(out, cp);
        i = j;
    }
    return out;
}

std::string TextConv::ToUtf8(const char16_t* text, size_t count) {
    std::string out;
    // One UTF-16 unit needs at most three bytes, and a pair of units takes four, so count * 3
    // covers the whole output.
    out.reserve(count * 3);
    for (size_t i = 0; i < count; ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < count && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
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
    for (; *text; ++text) out.push_back(static_cast<unsigned char>(*text));
    return out;
}

std::u16string TextConv::FromInt(long long value) {
    // The decimal digits and minus sign of std::to_string are ASCII, so widening them byte by byte
    // is exact.
    return FromAscii(std::to_string(value).c_str());
}

}  // namespace sky
