#pragma once
// UTF-8 <-> UTF-16 conversion for the portable parts. Behaves like the Windows converters with
// CP_UTF8 and no flags: malformed UTF-8 becomes U+FFFD, an unpaired surrogate becomes U+FFFD.
#include <cstddef>
#include <string>

namespace sky {

class TextConv {
public:
    static std::u16string FromUtf8(const char* bytes, size_t count);
    static std::u16string FromUtf8(const std::string& bytes) { return FromUtf8(bytes.data(), bytes.size()); }
    // The same conversion into out, which has room for count units (UTF-8 never gives more UTF-16
    // units than bytes); returns the units written. For large texts (layouts) that must not be
    // copied or zero-filled on the way.
    static size_t FromUtf8(const char* bytes, size_t count, char16_t* out);
    static std::string ToUtf8(const char16_t* text, size_t count);
    static std::string ToUtf8(const std::u16string& text) { return ToUtf8(text.data(), text.size()); }
    // Plain ASCII to UTF-16 (for numbers and fixed names).
    static std::u16string FromAscii(const char* text);
    static std::u16string FromInt(long long value);
};

}  // namespace sky
