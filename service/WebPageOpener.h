#pragma once
// Opens the service's web pages in the user's default browser. The host is fixed when the plug-in
// is built; tests put their own opener in place so that no page is ever really opened.
#include <string>

namespace sky {

class WebPageOpener {
public:
    using OpenFunction = void (*)(const std::u16string& address);

    // "https://" + the configured host + path, e.g. path "/register/reg/findpwd".
    static std::u16string Address(const std::u16string& path);
    // "http://" + the configured help host + path.
    static std::u16string HelpAddress(const std::u16string& path);
    static void Open(const std::u16string& address);
    // Replaces the opener (null restores the browser); returns the one in place before.
    static OpenFunction Replace(OpenFunction open);
};

}  // namespace sky
