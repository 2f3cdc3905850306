/*
 * Reads decimal numbers, hexadecimal colours, booleans and name="value" lists from NUL-terminated
 * UTF-16 text. ParseLong and ParseHex do the work and move the caller's pointer past a number only
 * when they find digits. ToInt, ParseNumbers and ParseColor build on them by handing a cursor
 * along. NextAttribute moves its own cursor one item per call until it returns false.
 */
#include "ui/core/AttributeText.h"

namespace sky {

namespace {
// White space is the blank plus the control characters tab through carriage return (codes 9 to
// 13).
bool IsSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}
}  // namespace

long AttributeText::ParseLong(const char16_t*& p) {
    const char16_t* s = p;
    while (IsSpace(*s)) ++s;
    bool negative = false;
    if (*s == u'+' || *s == u'-') negative = (*s++ == u'-');
    if (*s < u'0' || *s > u'9') return 0;
    long long value = 0;
    while (*s >= u'0' && *s <= u'9') {
        // Once the value reaches 2^31 it stops growing, but the remaining digits are still
        // consumed. A long run such as "99999999999" therefore cannot overflow; it ends above both
        // limits and is clamped below.
        if (value < 0x80000000LL) value = value * 10 + (*s - u'0');
        ++s;
    }
    p = s;
    // Clamps to the 32-bit range: "-2147483648" and "-3000000000" both give -2147483648, and
    // "3000000000" gives 2147483647.
    if (negative) return value > 0x80000000LL ? -0x7FFFFFFFL - 1 : static_cast<long>(-value);
    return value > 0x7FFFFFFFLL ? 0x7FFFFFFFL : static_cast<long>(value);
}

uint32_t AttributeText::ParseHex(const char16_t*& p) {
    const char16_t* s = p;
    while (IsSpace(*s)) ++s;
    bool negative = false;
    if (*s == u'+' || *s == u'-') negative = (*s++ == u'-');
    // The "0x" is skipped only when a hex digit follows it, so "0xg" reads as the number 0 and
    // stops before the x.
    if (s[0] == u'0' && (s[1] == u'x' || s[1] == u'X') && HexDigit(s[2]) >= 0) s += 2;
    if (HexDigit(*s) < 0) return 0;
    uint64_t value = 0;
    bool overflow = false;
    for (int d; (d = HexDigit(*s)) >= 0; ++s) {
        value = value * 16 + static_cast<unsigned>(d);
        // Once past 32 bits the value is pinned at 0xFFFFFFFF, so further digits cannot overflow
        // 64 bits. An overflow returns 0xFFFFFFFF even after a minus sign.
        if (value > 0xFFFFFFFFull) {
            overflow = true;
            value = 0xFFFFFFFFull;
        }
    }
    p = s;
    if (overflow) return 0xFFFFFFFFu;
    uint32_t result = static_cast<uint32_t>(value);
    // A minus sign negates modulo 2^32, so "-1" gives 0xFFFFFFFF.
    return negative ? static_cast<uint32_t>(0u - result) : result;
}

int AttributeText::ToInt(const char16_t* text) {
    if (!text) return 0;
    const char16_t* p = text;
    return static_cast<int>(ParseLong(p));
}

void AttributeText::ParseNumbers(const char16_t* text, int* out, int count) {
    const char16_t* p = text ? text : u"";
    for (int i = 0; i < count; ++i) {
        out[i] = static_cast<int>(ParseLong(p));
        // When ParseLong finds no number, p stays put and this skips one character of whatever is
        // there. With "10,x,5" and count 3 the results are 10, 0, 0, and the 5 is never reached.
        if (*p) ++p;  // the separator
    }
}

uint32_t AttributeText::ParseColor(const char16_t* text, bool skipBlanks) {
    const char16_t* p = text ? text : u"";
    if (skipBlanks) {
        while (*p && *p <= u' ') ++p;
    }
    if (*p == u'#') ++p;
    return ParseHex(p);
}

// Only the exact lowercase "true" is true; "True", "1" and null are all false.
bool AttributeText::ToBool(const char16_t* text) { return text && UIString(text) == u"true"; }

bool AttributeText::NextAttribute(const char16_t*& p, UIString& name, UIString& value) {
    if (!p || !*p) return false;
    const char16_t* start = p;
    while (*p && *p != u'=') ++p;
    // An item needs '=' immediately followed by '"'. The name is everything before the first '=',
    // so it may be empty or contain blanks.
    if (*p != u'=' || p[1] != u'"') return false;
    name.Assign(start, static_cast<size_t>(p - start));
    p += 2;
    start = p;
    while (*p && *p != u'"') ++p;
    if (*p != u'"') return false;
    value.Assign(start, static_cast<size_t>(p - start));
    ++p;
    // Only a single blank may separate two items; anything else ends the list after this one.
    if (*p == u' ') ++p;
    else p = u"";
    return true;
}

}  // namespace sky
