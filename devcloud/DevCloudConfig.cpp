/*
 * Turns the development cloud's .ini text into accounts, a cloud folder and faults, and produces
 * the default text written on first use. Parse reads the text line by line, trims each line and
 * remembers the current section. It stores accounts by key, takes the cloud folder, and passes
 * each [faults] pair to SetFault. SetFault is also the way a single fault is changed by its key at
 * run time.
 */
#include "devcloud/DevCloudConfig.h"

#include "base/Md5.h"
#include "base/TextConv.h"

#include <cerrno>
#include <cstdlib>

namespace sky::devcloud {

namespace {
// Strips spaces, tabs and carriage returns from both ends, so lines of CRLF text split at LF lose
// their CR here.
std::u16string Trim(const std::u16string& text) {
    size_t b = 0, e = text.size();
    while (b < e && (text[b] == u' ' || text[b] == u'\t' || text[b] == u'\r')) ++b;
    while (e > b && (text[e - 1] == u' ' || text[e - 1] == u'\t' || text[e - 1] == u'\r')) --e;
    return text.substr(b, e - b);
}

// Any character above 0x7F fails the parse, and empty text counts as 0, so "latency_ms =" sets
// zero rather than being rejected. strtoll reads base 10 with an optional sign. Trailing
// characters fail the parse ("12x" fails), and so does overflow, since strtoll then sets errno to
// ERANGE.
bool ParseNumber(const std::u16string& text, long long& out) {
    std::string ascii;
    for (char16_t c : text) {
        if (c > 0x7F) return false;
        ascii.push_back(static_cast<char>(c));
    }
    if (ascii.empty()) {
        out = 0;
        return true;
    }
    char* end = nullptr;
    errno = 0;
    out = std::strtoll(ascii.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0';
}
}  // namespace

std::string DevCloudConfig::DefaultText() {
    // The digest is computed from kDemoPassword here, so the demo account's line in the default
    // text always matches the password shown beside it.
    std::string digest = Md5::Hex(kDemoPassword, std::char_traits<char>::length(kDemoPassword));
    return std::string("; Development cloud: a stand-in for the service, keeping the cloud in a local folder.\r\n") +
           "[accounts]\r\n"
           "; account = MD5 of the UTF-8 password, 32 lowercase hex digits (" + kDemoAccount + ": " +
           kDemoPassword + ")\r\n" + kDemoAccount + " = " + digest +
           "\r\n\r\n[cloud]\r\n; empty: the folder \"devcloud\" inside the data folder\r\nfolder =\r\n\r\n"
           "[faults]\r\n"
           "; forced result codes of requests (0: none)\r\n"
           "login = 0\r\nlist = 0\r\ncreate = 0\r\nupload = 0\r\n"
           "; forced return value of the Upload call\r\nupload_start = 0\r\n"
           "; milliseconds added to every request\r\nlatency_ms = 0\r\n"
           "; upload rate limit in bytes per second (0: unlimited)\r\nupload_rate = 0\r\n"
           "; login, list, create or upload: that request never finishes\r\nhang =\r\n"
           "; an upload fails with 2002 once this many bytes are sent (0: never)\r\nfail_after_bytes = 0\r\n"
           "; the first bytes of every upload count as sent at once, unread and unwritten\r\nskip_bytes = 0\r\n";
}

void DevCloudConfig::Parse(const std::string& utf8) {
    std::u16string text = TextConv::FromUtf8(utf8);
    // Drops a leading byte order mark, which would otherwise sit before the first section header
    // and hide it.
    if (!text.empty() && text[0] == 0xFEFF) text.erase(0, 1);
    std::u16string section;
    size_t start = 0;
    // The test uses <= so a last line without a trailing LF is still read. Text ending in LF gets
    // one final empty line, which is skipped; start then passes size and the loop ends.
    while (start <= text.size()) {
        size_t lf = text.find(u'\n', start);
        if (lf == std::u16string::npos) lf = text.size();
        std::u16string line = Trim(text.substr(start, lf - start));
        start = lf + 1;
        if (line.empty() || line[0] == u';' || line[0] == u'#') continue;
        if (line[0] == u'[') {
            size_t close = line.find(u']');
            // A header without "]" yields an empty section, so its keys are ignored until the next
            // well-formed header.
            section = close == std::u16string::npos ? u"" : line.substr(1, close - 1);
            continue;
        }
        size_t eq = line.find(u'=');
        if (eq == std::u16string::npos) continue;
        std::u16string key = Trim(line.substr(0, eq));
        std::u16string value = line.substr(eq + 1);
        // Everything from ";" on is cut, so "login = 2002 ; note" gives "2002" and no value can
        // contain ";". A "#" inside a value is kept.
        size_t comment = value.find(u';');
        if (comment != std::u16string::npos) value.erase(comment);
        value = Trim(value);
        // A repeated account key keeps the later digest. SetFault's result is dropped, so a bad
        // fault value leaves the earlier setting in place.
        if (section == u"accounts" && !key.empty()) accounts[key] = value;
        else if (section == u"cloud" && key == u"folder") folder = value;
        else if (section == u"faults") SetFault(key, value);
    }
}

bool DevCloudConfig::SetFault(const std::u16string& key, const std::u16string& value) {
    if (key == u"hang") {
        // Empty means no hang. Any other name returns false and leaves hang unchanged.
        if (!value.empty() && value != u"login" && value != u"list" && value != u"create" && value != u"upload") return false;
        faults.hang = value;
        return true;
    }
    long long number = 0;
    if (!ParseNumber(value, number)) return false;
    // The five result-code keys accept negative numbers. The four size and time keys need number
    // >= 0; a negative value falls through to the final else and returns false, leaving that fault
    // unchanged.
    if (key == u"login") faults.login = static_cast<int32_t>(number);
    else if (key == u"list") faults.list = static_cast<int32_t>(number);
    else if (key == u"create") faults.create = static_cast<int32_t>(number);
    else if (key == u"upload") faults.upload = static_cast<int32_t>(number);
    else if (key == u"upload_start") faults.uploadStart = static_cast<int32_t>(number);
    else if (key == u"latency_ms" && number >= 0) faults.latencyMs = static_cast<uint32_t>(number);
    else if (key == u"upload_rate" && number >= 0) faults.uploadRate = static_cast<uint64_t>(number);
    else if (key == u"fail_after_bytes" && number >= 0) faults.failAfterBytes = static_cast<uint64_t>(number);
    else if (key == u"skip_bytes" && number >= 0) faults.skipBytes = static_cast<uint64_t>(number);
    else return false;
    return true;
}

}  // namespace sky::devcloud
