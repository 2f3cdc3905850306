#pragma once
// The service's result codes and the Chinese messages the user sees for them.
#include <cstdint>
#include <map>
#include <string>

namespace sky {

class ResultCodes {
public:
    enum Source { kClient = 1, kServer = 2, kBoth = 3 };

    ResultCodes();

    // Results produced by the client library itself, and results reported by the service.
    std::map<int32_t, std::u16string> clientMessages;
    std::map<int32_t, std::u16string> serverMessages;

    // 10301 to 10304 and 10401: the login has expired.
    static bool IsLoginExpiry(int32_t code);

    // Turns code into text for message, which holds the caller's generic text: a known code
    // replaces it, an unknown one is appended as " (code) ". Code 0 leaves it alone.
    bool GetErrorMessage(std::u16string& message, int32_t code, int sources) const;
};

}  // namespace sky
