/*
 * Builds page addresses from hosts fixed at build time and opens them through g_open, a
 * replaceable function pointer that points to the ShellExecuteW opener unless Replace swaps it for
 * another.
 */
#include "service/WebPageOpener.h"

#include <windows.h>
#include <shellapi.h>

#ifndef SKY_HELP_HOST
#define SKY_HELP_HOST u"help.skyrell.com"
#endif
#ifndef SKY_WEB_HOST
#define SKY_WEB_HOST u"www.skyrell.com"
#endif

namespace sky {

namespace {
void OpenInBrowser(const std::u16string& address) {
    ShellExecuteW(nullptr, L"open", reinterpret_cast<const wchar_t*>(address.c_str()), nullptr, nullptr,
                  SW_SHOWNORMAL);
}
WebPageOpener::OpenFunction g_open = &OpenInBrowser;
}  // namespace

std::u16string WebPageOpener::Address(const std::u16string& path) { return u"https://" + std::u16string(SKY_WEB_HOST) + path; }

std::u16string WebPageOpener::HelpAddress(const std::u16string& path) {
    return u"http://" + std::u16string(SKY_HELP_HOST) + path;
}

void WebPageOpener::Open(const std::u16string& address) { g_open(address); }

WebPageOpener::OpenFunction WebPageOpener::Replace(OpenFunction open) {
    OpenFunction before = g_open;
    // A null argument restores the browser opener, so g_open is never null.
    g_open = open ? open : &OpenInBrowser;
    return before;
}

}  // namespace sky
