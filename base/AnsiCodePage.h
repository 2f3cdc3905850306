#pragma once
// Text in the system's ANSI code page (layouts saved that way, member names of the skin package).
// Windows converts with the code page in use (AnsiCodePageWin.cpp). The native build has no
// faithful mapping for the code pages the program meets, so it converts only what is plain ASCII
// (the same in every ANSI code page) and refuses the rest (AnsiCodePagePosix.cpp).
#include <cstddef>
#include <string>

namespace sky {

class AnsiCodePage {
public:
    // false when the bytes cannot be converted.
    static bool ToUtf16(const char* bytes, size_t count, std::u16string& text);
    // false when the text cannot be converted; on Windows an unmappable character becomes the
    // code page's default character, as the system does it.
    static bool FromUtf16(const char16_t* text, size_t count, std::string& bytes);
};

}  // namespace sky
