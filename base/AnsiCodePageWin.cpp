/*
 * Converts through the system's ANSI code page. Each direction calls the Win32 function twice:
 * first without a buffer to learn the output length, then into a buffer of exactly that length,
 * which the second call must fill completely.
 */
#include "base/AnsiCodePage.h"

#include <climits>

#include <windows.h>

namespace sky {

bool AnsiCodePage::ToUtf16(const char* bytes, size_t count, std::u16string& text) {
    text.clear();
    if (count == 0) return true;
    // The Win32 call takes its length as an int.
    if (count > INT_MAX) return false;
    int n = MultiByteToWideChar(CP_ACP, 0, bytes, static_cast<int>(count), nullptr, 0);
    if (n <= 0) return false;
    text.resize(n);
    return MultiByteToWideChar(CP_ACP, 0, bytes, static_cast<int>(count), reinterpret_cast<wchar_t*>(&text[0]), n) == n;
}

bool AnsiCodePage::FromUtf16(const char16_t* text, size_t count, std::string& bytes) {
    bytes.clear();
    if (count == 0) return true;
    // A quarter of INT_MAX leaves room in the int result for several output bytes per input unit.
    if (count > INT_MAX / 4) return false;
    const wchar_t* wide = reinterpret_cast<const wchar_t*>(text);
    int n = WideCharToMultiByte(CP_ACP, 0, wide, static_cast<int>(count), nullptr, 0, nullptr, nullptr);
    if (n <= 0) return false;
    bytes.resize(n);
    return WideCharToMultiByte(CP_ACP, 0, wide, static_cast<int>(count), &bytes[0], n, nullptr, nullptr) == n;
}

}  // namespace sky
