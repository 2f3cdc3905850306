// Parses arbitrary bytes as the settings file. When they are five lines, the values written back
// must read back as the same values; when they are not, nothing may change.
#include "settings/Settings.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {
void Check(bool ok) {
    if (!ok) abort();
}

bool SameValues(const sky::Settings& a, const sky::Settings& b) {
    return a.account == b.account && a.passwordDigest == b.passwordDigest && a.lastAlbum == b.lastAlbum &&
           a.autoLogin == b.autoLogin && a.rememberPassword == b.rememberPassword;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    sky::Settings parsed;
    parsed.account = u"before";
    parsed.autoLogin = true;
    if (!sky::Settings::Parse(bytes, parsed)) {
        Check(parsed.account == u"before" && parsed.autoLogin && parsed.passwordDigest.empty());
        return 0;
    }
    // No value can hold a line break or a zero: each would end its line.
    for (const std::u16string* v : {&parsed.account, &parsed.passwordDigest, &parsed.lastAlbum}) {
        Check(v->find(u'\n') == std::u16string::npos && v->find(u'\0') == std::u16string::npos);
    }
    std::string written = parsed.Serialize();
    sky::Settings again;
    Check(sky::Settings::Parse(written, again));
    Check(SameValues(parsed, again));
    Check(again.Serialize() == written);
    return 0;
}
