#pragma once
// The small text forms of layout attributes: decimal numbers and number lists, colours written in
// hexadecimal, and name="value" attribute lists. They read like the C library's wide-character
// conversions (leading white space skipped, a number ends at the first character that does not fit)
// but never read past the terminator.
#include "ui/core/UIString.h"

#include <cstdint>

namespace sky {

class AttributeText {
public:
    // wcstol with base 10: white space, a sign, digits; 0 and p unchanged when there is no number.
    static long ParseLong(const char16_t*& p);
    // wcstoul with base 16 (an optional "0x" allowed); saturates at 0xFFFFFFFF.
    static uint32_t ParseHex(const char16_t*& p);
    // _wtoi: the leading number of text, 0 for text that is no number.
    static int ToInt(const char16_t* text);
    // count numbers, each followed by exactly one separator character that is skipped.
    static void ParseNumbers(const char16_t* text, int* out, int count);
    // A colour: with skipBlanks, characters up to code 32 are skipped first; then one optional "#",
    // then hexadecimal.
    static uint32_t ParseColor(const char16_t* text, bool skipBlanks);
    static bool ToBool(const char16_t* text);

    // Reads the next name="value" item of a list separated by single blanks. Returns false at the
    // end or at the first malformed item; p is left after the item and its blank.
    static bool NextAttribute(const char16_t*& p, UIString& name, UIString& value);
};

}  // namespace sky
