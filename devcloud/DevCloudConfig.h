#pragma once
// The development cloud's configuration: accounts with their password digests, where the cloud
// folder is, and faults to inject. Kept as a small UTF-8 .ini text:
//
//   [accounts]
//   demo = <32 lowercase hex digits: MD5 of the UTF-8 password>
//   [cloud]
//   folder =                ; empty: "devcloud" inside the data folder
//   [faults]
//   login = 0               ; forced result code of a login request (0: none)
//   list = 0                ; ... of a file list request
//   create = 0              ; ... of a create folder request
//   upload = 0              ; ... of an upload request
//   upload_start = 0        ; forced return value of the Upload call itself
//   latency_ms = 0          ; added to every request
//   upload_rate = 0         ; bytes per second, 0: unlimited
//   hang =                  ; login, list, create or upload: that request never finishes
//   fail_after_bytes = 0    ; an upload fails with 2002 once this many bytes are sent (0: never)
//   skip_bytes = 0          ; the first bytes of every upload count as sent at once, unread
//                           ; (a picture of many GiB, as a sparse file, sends in moments)
#include <cstdint>
#include <map>
#include <string>

namespace sky::devcloud {

struct Faults {
    int32_t login = 0;
    int32_t list = 0;
    int32_t create = 0;
    int32_t upload = 0;
    int32_t uploadStart = 0;
    uint32_t latencyMs = 0;
    uint64_t uploadRate = 0;
    std::u16string hang;
    uint64_t failAfterBytes = 0;
    uint64_t skipBytes = 0;
};

class DevCloudConfig {
public:
    static constexpr const char* kDemoAccount = "demo";
    static constexpr const char* kDemoPassword = "demo123";

    std::map<std::u16string, std::u16string> accounts;  // account -> password digest
    std::u16string folder;
    Faults faults;

    // The text written on first use: the demo account and every setting with its default.
    static std::string DefaultText();
    // Reads the text; unknown keys and malformed lines are ignored.
    void Parse(const std::string& utf8);
    // Sets one fault by its key in [faults]; false for an unknown key or a value that is no number.
    bool SetFault(const std::u16string& key, const std::u16string& value);
};

}  // namespace sky::devcloud
