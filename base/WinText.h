#pragma once
// The Win32 edge of our UTF-16 strings: on Windows wchar_t and char16_t are both 16-bit code units.
#include <string>

namespace sky {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wide characters are UTF-16 units");

inline const wchar_t* WStr(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }
inline const wchar_t* WStr(const char16_t* text) { return reinterpret_cast<const wchar_t*>(text); }
inline std::u16string U16(const wchar_t* text) {
    return text ? std::u16string(reinterpret_cast<const char16_t*>(text)) : std::u16string();
}
inline std::u16string U16(const wchar_t* text, size_t count) {
    return std::u16string(reinterpret_cast<const char16_t*>(text), count);
}

}  // namespace sky
