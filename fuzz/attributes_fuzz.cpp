// Reads arbitrary text with every AttributeText form. The text sits in a buffer of exactly its
// length plus the terminator, so AddressSanitizer sees any read past it. Numbers are compared with
// the C library's conversions, which the forms are meant to read like.
// The first byte picks how the rest becomes UTF-16: even, as ASCII-ish bytes (one unit each, so
// digits, signs and separators are common); odd, as little-endian pairs.
#include "ui/core/AttributeText.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {
void Check(bool ok) {
    if (!ok) abort();
}

size_t Length(const char16_t* s) {
    size_t n = 0;
    while (s[n]) ++n;
    return n;
}

// The text as the C library sees it: units beyond ASCII become a character that no number reads.
std::string Narrow(const char16_t* s) {
    std::string out;
    for (; *s; ++s) out.push_back(*s < 0x80 ? static_cast<char>(*s) : '~');
    return out;
}

bool Inside(const char16_t* p, const char16_t* begin, size_t length) { return p >= begin && p <= begin + length; }

void CheckLong(const char16_t* text, size_t length) {
    const char16_t* p = text;
    long value = sky::AttributeText::ParseLong(p);
    Check(Inside(p, text, length));
    std::string narrow = Narrow(text);
    char* end = nullptr;
    errno = 0;
    long long expected = std::strtoll(narrow.c_str(), &end, 10);
    // Saturated at the 32-bit range, as the Windows conversion's long is.
    if (expected > INT32_MAX) expected = INT32_MAX;
    if (expected < INT32_MIN) expected = INT32_MIN;
    Check(value == expected);
    Check(p - text == end - narrow.c_str());
    Check(sky::AttributeText::ToInt(text) == static_cast<int>(value));
}

void CheckHex(const char16_t* text, size_t length) {
    const char16_t* p = text;
    uint32_t value = sky::AttributeText::ParseHex(p);
    Check(Inside(p, text, length));
    std::string narrow = Narrow(text);
    char* end = nullptr;
    errno = 0;
    unsigned long long raw = std::strtoull(narrow.c_str(), &end, 16);
    bool overflow = errno == ERANGE;
    size_t sign = narrow.find_first_not_of(" \t\n\v\f\r");
    bool negative = sign != std::string::npos && narrow[sign] == '-' && end != narrow.c_str();
    // strtoull negates in 64 bits; the magnitude is what was written.
    unsigned long long magnitude = negative ? 0ull - raw : raw;
    uint32_t expected = (overflow || magnitude > 0xFFFFFFFFull)
                            ? 0xFFFFFFFFu
                            : (negative ? static_cast<uint32_t>(0u - static_cast<uint32_t>(magnitude)) : static_cast<uint32_t>(magnitude));
    Check(value == expected);
    Check(p - text == end - narrow.c_str());

    // A colour is the same number after an optional "#" (and, when asked, leading control characters
    // and blanks).
    const char16_t* q = text;
    if (*q == u'#') ++q;
    Check(sky::AttributeText::ParseColor(text, false) == sky::AttributeText::ParseHex(q));
    sky::AttributeText::ParseColor(text, true);
}

void CheckNumbers(const char16_t* text, int count) {
    int out[10];
    for (int& n : out) n = 0x5A5A5A5A;
    sky::AttributeText::ParseNumbers(text, out + 1, count);
    Check(out[0] == 0x5A5A5A5A && out[count + 1] == 0x5A5A5A5A);
}

// Walks the text as a name="value" list: every item read must be exactly the text it consumed.
void CheckList(const char16_t* text, size_t length) {
    const char16_t* p = text;
    sky::UIString name, value;
    size_t items = 0;
    for (;;) {
        const char16_t* before = p;
        if (!sky::AttributeText::NextAttribute(p, name, value)) break;
        ++items;
        Check(items <= length);
        std::u16string item = name.ToU16() + u"=\"" + value.ToU16() + u"\"";
        Check(std::u16string(before, item.size()) == item);
        Check(name.ToU16().find(u'=') == std::u16string::npos && value.ToU16().find(u'"') == std::u16string::npos);
        // After the item: its single blank, or the end of the list (which reads as an empty text).
        Check((p == before + item.size() + 1 && before[item.size()] == u' ') || *p == u'\0');
        if (*p != u'\0') Check(Inside(p, text, length));
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t* body = data + 1;
    size_t bodySize = size - 1;
    bool pairs = data[0] & 1;
    size_t units = pairs ? bodySize / 2 : bodySize;
    std::unique_ptr<char16_t[]> text(new char16_t[units + 1]);
    for (size_t i = 0; i < units; ++i) {
        text[i] = pairs ? static_cast<char16_t>(body[2 * i] | (body[2 * i + 1] << 8)) : static_cast<char16_t>(body[i]);
    }
    text[units] = u'\0';
    const char16_t* s = text.get();
    size_t length = Length(s);

    CheckLong(s, length);
    CheckHex(s, length);
    CheckNumbers(s, (data[0] >> 1) % 9);
    Check(sky::AttributeText::ToBool(s) == (std::u16string(s) == u"true"));
    CheckList(s, length);
    // Every suffix too: the forms are often handed a pointer into the middle of a value.
    for (size_t i = 1; i < length && i < 64; ++i) {
        CheckLong(s + i, length - i);
        CheckHex(s + i, length - i);
    }
    return 0;
}
