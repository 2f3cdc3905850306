#include "support/WinTest.h"

#include "base/LongPath.h"
#include "base/TextConv.h"
#include "base/WinText.h"

#include <gtest/gtest.h>

namespace skytest {

namespace {
// The tests' files may lie deeper than MAX_PATH: the form the file functions take at any length.
std::wstring Win32Path(const std::wstring& path) {
    return sky::WStr(sky::LongPath::Extended(sky::U16(path.c_str())));
}
}  // namespace

namespace {
// The folders FreshFolder made for the test that runs now.
std::vector<std::wstring>& MadeFolders() {
    static std::vector<std::wstring> folders;
    return folders;
}
// Where every test's folders are made.
std::wstring TestsFolder() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    return std::wstring(temp) + L"skytests";
}
}  // namespace

std::wstring BinFolder() {
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring full(path, n);
    return full.substr(0, full.rfind(L'\\'));
}

std::wstring SourceSkinFolder() {
    // Not from __FILE__, which the compiler cache makes relative to the build folder.
    std::wstring folder = sky::WStr(sky::TextConv::FromUtf8(SKY_TEST_SOURCE_DIR));
    for (wchar_t& c : folder) {
        if (c == L'/') c = L'\\';
    }
    if (!folder.empty() && folder[0] == L'\\') folder = L"Z:" + folder;
    return folder + L"\\skin";
}

std::wstring FreshFolder() {
    static int counter = 0;
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
    // Parameterised tests are named "Prefix/Suite.Name/Case": no separators in a folder's name.
    for (char& c : name) {
        if (c == '/' || c == '\\' || c == ':') c = '-';
    }
    std::wstring folder = TestsFolder();
    CreateDirectoryW(folder.c_str(), nullptr);
    // Wine hands out the same process ids again, so the name also carries the time, and a name
    // that exists already is never reused: every test starts from an empty folder.
    std::wstring base = folder + L"\\" + std::wstring(name.begin(), name.end()) + L"-" +
                        std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(GetTickCount()) + L"-";
    for (;;) {
        std::wstring candidate = base + std::to_wstring(++counter);
        if (CreateDirectoryW(candidate.c_str(), nullptr)) {
            MadeFolders().push_back(candidate);
            return candidate;
        }
    }
}

namespace {
// Left in a passed test's folder that could not be removed yet (a library loaded from it stays
// loaded until the process ends): the next test program to start removes the folder.
const wchar_t kRemoveLater[] = L"\\remove-when-unused";
}  // namespace

void EndFreshFolders(bool passed) {
    if (passed) {
        for (const std::wstring& folder : MadeFolders()) {
            if (!RemoveTree(folder)) WriteBytes(folder + kRemoveLater, "");
        }
    }
    MadeFolders().clear();
}

void RemoveFoldersLeftForLater() {
    std::wstring tests = TestsFolder();
    for (const std::wstring& name : ListFolder(tests)) {
        if (Exists(tests + L"\\" + name + kRemoveLater)) RemoveTree(tests + L"\\" + name);
    }
}

bool RemoveTree(const std::wstring& folder) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(Win32Path(folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") continue;
            std::wstring path = folder + L"\\" + name;
            // A link to a folder is removed itself, never followed.
            bool isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
                            !(found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
            if (isFolder) {
                RemoveTree(path);
            } else {
                if (found.dwFileAttributes & FILE_ATTRIBUTE_READONLY) {
                    SetFileAttributesW(Win32Path(path).c_str(), FILE_ATTRIBUTE_NORMAL);
                }
                if (!DeleteFileW(Win32Path(path).c_str())) RemoveDirectoryW(Win32Path(path).c_str());
            }
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    return RemoveDirectoryW(Win32Path(folder).c_str()) != 0 || !Exists(folder);
}

bool MakeFolder(const std::wstring& path) { return CreateDirectoryW(Win32Path(path).c_str(), nullptr) != 0; }

std::wstring DeepFolder(const std::wstring& parent, size_t length) {
    std::wstring folder = parent;
    for (int level = 1; folder.size() <= length; ++level) {
        folder += L"\\第" + std::to_wstring(level) + L"层🌏 a folder with a long name";
        EXPECT_TRUE(MakeFolder(folder));
    }
    return folder;
}

bool WriteBytes(const std::wstring& path, const std::string& bytes) {
    HANDLE f = CreateFileW(Win32Path(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    BOOL ok = WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(f);
    return ok && written == bytes.size();
}

std::string ReadBytes(const std::wstring& path) {
    std::string bytes;
    HANDLE f = CreateFileW(Win32Path(path).c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return bytes;
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(f, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
    CloseHandle(f);
    return bytes;
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(Win32Path(path).c_str()) != INVALID_FILE_ATTRIBUTES; }

std::vector<std::wstring> ListFolder(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(Win32Path(folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

bool PumpUntil(const std::function<bool()>& pred, DWORD timeoutMs) {
    DWORD start = GetTickCount();
    while (!pred()) {
        if (GetTickCount() - start > timeoutMs) return pred();
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    return true;
}

void PumpFor(DWORD ms) {
    DWORD start = GetTickCount();
    PumpUntil([&] { return GetTickCount() - start >= ms; }, ms + 1000);
}

DevCloud::DevCloud() : DevCloudProbe(LoadLibraryW((BinFolder() + L"\\SkyrellSDK.dll").c_str())) {}

Plugin::Plugin(const std::wstring& path) : module_(LoadLibraryW(path.c_str())) {
    if (!module_) return;
    init_ = reinterpret_cast<decltype(init_)>(reinterpret_cast<void*>(GetProcAddress(module_, SKYRELL_INIT_NAME)));
    uninit_ = reinterpret_cast<decltype(uninit_)>(reinterpret_cast<void*>(GetProcAddress(module_, SKYRELL_UNINIT_NAME)));
    upload_ = reinterpret_cast<decltype(upload_)>(reinterpret_cast<void*>(GetProcAddress(module_, SKYRELL_UPLOAD_NAME)));
    if (!init_ || !uninit_ || !upload_) {
        FreeLibrary(module_);
        module_ = nullptr;
    }
}

Plugin::~Plugin() {
    // Kept loaded: the process ends with the test, and a host keeps its plug-in until then too.
}

HANDLE StartSelf(const std::wstring& arguments) {
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring command = L"\"" + std::wstring(exe) + L"\" " + arguments;
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return nullptr;
    CloseHandle(pi.hThread);
    return pi.hProcess;
}

bool PassesInFreshProcess(const std::string& test) {
    // The child's verdict from its report, not only its exit code: Wine can end a process with 0
    // after a crash in a window procedure.
    std::wstring report = FreshFolder() + L"\\report.xml";
    HANDLE child = StartSelf(L"--gtest_also_run_disabled_tests --gtest_filter=" + std::wstring(test.begin(), test.end()) +
                             L" --gtest_output=xml:" + report);
    if (!child) return false;
    bool ended = WaitForSingleObject(child, 120000) == WAIT_OBJECT_0;
    DWORD code = 1;
    if (ended) GetExitCodeProcess(child, &code);
    if (!ended) TerminateProcess(child, 9);
    CloseHandle(child);
    std::string xml = ReadBytes(report);
    return ended && code == 0 && xml.find("tests=\"1\" failures=\"0\"") != std::string::npos;
}

}  // namespace skytest
