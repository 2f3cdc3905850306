/*
 * Converts between bytes and UTF-16 one unit per byte, accepting only values below 0x80 and
 * failing at the first other one, which leaves the output holding the part converted before it.
 */
#include "base/AnsiCodePage.h"

namespace sky {

bool AnsiCodePage::ToUtf16(const char* bytes, size_t count, std::u16string& text) {
    text.clear();
    for (size_t i = 0; i < count; ++i) {
        unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b >= 0x80) return false;
        text.push_back(b);
    }
    return true;
}

bool AnsiCodePage::FromUtf16(const char16_t* text, size_t count, std::string& bytes) {
    bytes.clear();
    for (size_t i = 0; i < count; ++i) {
        if (text[i] >= 0x80) return false;
        bytes.push_back(static_cast<char>(text[i]));
    }
    return true;
}

}  // namespace sky
