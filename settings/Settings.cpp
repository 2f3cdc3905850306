#include "settings/Settings.h"

#include "base/FileAccess.h"
#include "base/TextConv.h"

#include <cstring>
#include <vector>

namespace sky {

namespace {
constexpr size_t kMaxLines = 10000000;
constexpr size_t kFieldLines = 5;
}  // namespace

Settings& Settings::Instance() {
    static Settings settings;
    return settings;
}

bool Settings::PrepareSettingsFile(const std::u16string& folder) {
    settingsPath = folder + u"\\config.txt";
    std::u16string parent = FileAccess::FolderOf(settingsPath);
    if (!parent.empty() && !FileAccess::IsDirectory(parent) && !FileAccess::MakeFolders(parent)) return false;
    return FileAccess::Touch(settingsPath);
}

bool Settings::LoadSettings() {
    // A file that cannot be read gives no line at all, which is malformed like any other count.
    std::string bytes;
    bool read = FileAccess::ReadAll(settingsPath, bytes);
    if (!read || !Parse(bytes, *this)) {
        ClearSettings(false);
        return false;
    }
    return true;
}

bool Settings::Parse(const std::string& bytes, Settings& values) {
    std::vector<std::u16string> lines;
    // Notepad starts a UTF-8 file with a byte-order mark; it is no part of the account name. Every
    // leading mark is skipped, so no value read here begins with one and a value written back
    // reads back the same.
    size_t start = 0;
    while (bytes.compare(start, 3, "\xEF\xBB\xBF") == 0) start += 3;
    // A line runs up to the next LF; data ending in LF has one more, empty, line after it.
    for (;;) {
        size_t lf = bytes.find('\n', start);
        size_t end = (lf == std::string::npos) ? bytes.size() : lf;
        // A zero byte ends the line's text; searched for within the line only, as the file may be large.
        const void* zero = std::memchr(bytes.data() + start, '\0', end - start);
        if (zero) end = static_cast<size_t>(static_cast<const char*>(zero) - bytes.data());
        std::u16string line = TextConv::FromUtf8(bytes.data() + start, end - start);
        if (!line.empty() && (line.back() == u'\r' || line.back() == u'\n')) line.pop_back();
        lines.push_back(std::move(line));
        // Only the count matters past the fifth line; stop early on long or hostile files.
        if (lf == std::string::npos || lines.size() > kFieldLines || lines.size() >= kMaxLines) break;
        start = lf + 1;
    }
    if (lines.size() != kFieldLines) return false;
    values.account = lines[0];
    values.passwordDigest = lines[1];
    values.lastAlbum = lines[2];
    values.autoLogin = (lines[3] == u"1");
    values.rememberPassword = (lines[4] == u"1");
    return true;
}

std::string Settings::Serialize() const {
    std::u16string text = account + u"\n" + passwordDigest + u"\n" + lastAlbum + u"\n" +
                          (autoLogin ? u"1" : u"0") + u"\n" + (rememberPassword ? u"1" : u"0");
    std::string utf8 = TextConv::ToUtf8(text);
    // The file is written as a text stream would write it: every LF becomes CR LF.
    std::string bytes;
    bytes.reserve(utf8.size() + 8);
    for (char c : utf8) {
        if (c == '\n') bytes.push_back('\r');
        bytes.push_back(c);
    }
    return bytes;
}

bool Settings::SaveSettings() const {
    if (settingsPath.empty()) return false;
    return FileAccess::ReplaceContents(settingsPath, Serialize());
}

void Settings::ClearSettings(bool save) {
    account.clear();
    passwordDigest.clear();
    lastAlbum.clear();
    autoLogin = false;
    rememberPassword = false;
    if (save) SaveSettings();
}

}  // namespace sky
