/*
 * Looks up the development cloud's DevCloudSet and DevCloudLog exports by name, in the given
 * module or else in the loaded SkyrellSDK.dll, and splits the log text into lines. Calls and
 * RequestsFinished each read a fresh copy of the log, so each answer reflects the log at the
 * moment of the call.
 */
#include "host/userscript/DevCloudProbe.h"

#include <algorithm>

namespace sky::userscript {

namespace {
using SetFn = int(__stdcall*)(const wchar_t*, const wchar_t*);
using LogFn = int(__stdcall*)(wchar_t*, int);
}  // namespace

HMODULE DevCloudProbe::Module() const {
    // By base name: the plug-in loads the library from its own folder, wherever that is.
    return module_ ? module_ : GetModuleHandleW(L"SkyrellSDK.dll");
}

FARPROC DevCloudProbe::Entry(const char* name) const {
    HMODULE module = Module();
    return module ? GetProcAddress(module, name) : nullptr;
}

bool DevCloudProbe::Available() { return Entry("DevCloudSet") && Entry("DevCloudLog"); }

int DevCloudProbe::Set(const wchar_t* key, const std::wstring& value) {
    auto set = reinterpret_cast<SetFn>(reinterpret_cast<void*>(Entry("DevCloudSet")));
    return set ? set(key, value.c_str()) : -1;
}

std::vector<std::wstring> DevCloudProbe::Log() {
    std::vector<std::wstring> lines;
    auto log = reinterpret_cast<LogFn>(reinterpret_cast<void*>(Entry("DevCloudLog")));
    if (!log) return lines;
    std::wstring text;
    // The log grows on worker threads: ask again until the buffer was large enough.
    for (int needed = log(nullptr, 0); needed > 0;) {
        text.assign(static_cast<size_t>(needed), L'\0');
        int now = log(&text[0], needed);
        if (now <= needed) {
            text.resize(static_cast<size_t>(now - 1));
            break;
        }
        needed = now;
    }
    size_t start = 0;
    // Splits on line feeds: "a\nb\n" gives two lines with no empty line after the last feed, and
    // empty text gives none.
    while (start < text.size()) {
        size_t lf = text.find(L'\n', start);
        if (lf == std::wstring::npos) lf = text.size();
        lines.push_back(text.substr(start, lf - start));
        start = lf + 1;
    }
    return lines;
}

std::vector<std::wstring> DevCloudProbe::Calls(const std::wstring& prefix) {
    std::vector<std::wstring> matching;
    for (const std::wstring& line : Log()) {
        if (line.compare(0, prefix.size(), prefix) == 0) matching.push_back(line);
    }
    return matching;
}

size_t DevCloudProbe::RequestsFinished(int kind) {
    std::vector<std::wstring> lines = Log();
    std::wstring created = L"CreateAsyncRequest(" + std::to_wstring(kind) + L") -> ";
    size_t count = 0;
    for (const std::wstring& line : lines) {
        if (line.compare(0, created.size(), created) != 0) continue;
        // A line "CreateAsyncRequest(4) -> 7" counts once "DeleteAsyncRequest(7)" appears anywhere
        // in the same log.
        std::wstring deleted = L"DeleteAsyncRequest(" + line.substr(created.size()) + L")";
        if (std::find(lines.begin(), lines.end(), deleted) != lines.end()) ++count;
    }
    return count;
}

}  // namespace sky::userscript
