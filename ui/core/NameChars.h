#pragma once
// Which UTF-16 units may appear in element and attribute names of a layout: "_", ":" and every
// letter or digit. The classification is our own table (NameChars.cpp, written by
// make_name_chars.py) instead of the C library's iswalnum, whose answer depends on the locale and
// the platform: the Windows and the native builds must split a layout at the same places.
#include <cstdint>

namespace sky {

class NameChars {
public:
    static bool IsNameChar(char16_t c) { return (kTable.words[c >> 5] >> (c & 31)) & 1u; }

    struct Table {
        uint32_t words[65536 / 32];  // one bit per UTF-16 unit
    };

private:
    static const Table kTable;
};

}  // namespace sky
