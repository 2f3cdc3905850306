#pragma once
// The service's web pages as a user must reach them. The hosts are the build's configuration
// (SKY_WEB_HOST, SKY_HELP_HOST in the CMake cache, handed to the tests by tests/CMakeLists.txt);
// each page's scheme, path and query are written out here, not taken from the plug-in.
#include <string>

namespace skytest {

inline std::u16string WebPage(const char16_t* pathAndQuery) {
    return u"https://" + std::u16string(SKY_TEST_WEB_HOST) + pathAndQuery;
}
inline std::u16string HelpPage(const char16_t* pathAndQuery) {
    return u"http://" + std::u16string(SKY_TEST_HELP_HOST) + pathAndQuery;
}

inline const char16_t kRegisterPage[] = u"/register/reg/index/?qd=16001";
inline const char16_t kRecoverPasswordPage[] = u"/register/reg/findpwd";
inline const char16_t kUploadHelpPage[] = u"/ihelp/1/58.html";

}  // namespace skytest
