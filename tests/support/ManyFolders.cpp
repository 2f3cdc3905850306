#include "support/ManyFolders.h"

#include "base/TextConv.h"

#include <string>

#include <windows.h>

namespace skytest {

namespace {
// Wine's own export: the Linux path of a Windows one (UTF-8, on the process heap), or none.
std::string LinuxPath(const std::wstring& path) {
    using Proc = char*(CDECL*)(const wchar_t*);
    auto proc = reinterpret_cast<Proc>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    char* linux = proc ? proc(path.c_str()) : nullptr;
    if (!linux) return std::string();
    std::string result(linux);
    HeapFree(GetProcessHeap(), 0, linux);
    return result;
}

std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

bool WriteText(const std::wstring& path, const std::string& text) {
    HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    bool ok = WriteFile(f, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) && written == text.size();
    CloseHandle(f);
    return ok;
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Under Wine: a shell script that feeds the names to mkdir and then writes a "done" file, which is
// awaited (a Linux program started from Wine gives no process handle to wait on).
bool MakeWithLinuxMkdir(const std::wstring& folder, const std::vector<std::wstring>& names) {
    std::string linuxFolder = LinuxPath(folder);
    wchar_t temp[MAX_PATH];
    if (linuxFolder.empty() || !GetTempPathW(MAX_PATH, temp)) return false;
    std::wstring base = std::wstring(temp) + L"skytests-folders-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                        std::to_wstring(GetTickCount());
    std::wstring list = base + L".txt", script = base + L".sh";
    std::string lines;
    for (const std::wstring& name : names) {
        lines += sky::TextConv::ToUtf8(std::u16string(name.begin(), name.end())) + "\n";
    }
    // The list first: Wine gives the Linux path of a file that exists.
    bool ok = WriteText(list, lines);
    std::string linuxList = ok ? LinuxPath(list) : std::string();
    std::string linuxDone = linuxList.empty() ? std::string() : linuxList.substr(0, linuxList.size() - 4) + ".done";
    std::wstring done = base + L".done";
    std::string commands = "cd " + ShellQuoted(linuxFolder) + " && xargs -d '\\n' -a " + ShellQuoted(linuxList) +
                           " mkdir -p -- && : > " + ShellQuoted(linuxDone) + "\n";
    ok = ok && !linuxList.empty() && WriteText(script, commands);
    std::string linuxScript = ok ? LinuxPath(script) : std::string();
    ok = ok && !linuxScript.empty();
    if (ok) {
        std::u16string path = sky::TextConv::FromUtf8(linuxScript);
        std::wstring command = L"/bin/sh \"" + std::wstring(path.begin(), path.end()) + L"\"";
        STARTUPINFOW startup = {sizeof startup};
        PROCESS_INFORMATION process = {};
        ok = CreateProcessW(L"/bin/sh", &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process);
        if (process.hProcess) CloseHandle(process.hProcess);
        if (process.hThread) CloseHandle(process.hThread);
        // Polled, not slept through: mkdir makes 30,000 folders in one or two seconds.
        for (DWORD start = GetTickCount(); ok && !Exists(done);) {
            if (GetTickCount() - start > 120000) ok = false;
            else Sleep(20);
        }
    }
    DeleteFileW(list.c_str());
    DeleteFileW(script.c_str());
    DeleteFileW(done.c_str());
    return ok;
}
}  // namespace

bool MakeFolders(const std::wstring& folder, const std::vector<std::wstring>& names) {
    if (MakeWithLinuxMkdir(folder, names)) return true;
    for (const std::wstring& name : names) {
        std::wstring path = folder + L"\\" + name;
        if (!CreateDirectoryW(path.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return false;
    }
    return true;
}

}  // namespace skytest
