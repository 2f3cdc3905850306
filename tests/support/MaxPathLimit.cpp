/*
 * Builds the path limit from replacements for eight kernel32 file functions. Each runs Refuse on
 * its path arguments, fails as the real function fails with ERROR_FILENAME_EXCED_RANGE when a path
 * is too long, and otherwise calls the real function. The constructor installs one ImportPatch per
 * function per module, so the replacements stay in place until the limit is destroyed. One shared
 * counter of refusals is reset by every new limit and read by Refused.
 */
#include "support/MaxPathLimit.h"

#include <cstring>
#include <cwchar>

namespace skytest {

namespace {
// Reset by each constructor, so two limits alive at once share one count.
volatile LONG g_refused = 0;  // written by the cloud's worker threads too

// Whether a path of at least limit characters comes without the extended prefix; then the call is
// refused as Windows refuses it.
bool Refuse(const wchar_t* path, size_t limit) {
    if (!path || std::wcsncmp(path, L"\\\\?\\", 4) == 0 || std::wcslen(path) < limit) return false;
    InterlockedIncrement(&g_refused);
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return true;
}

HANDLE WINAPI LimitedCreateFile(LPCWSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                                DWORD disposition, DWORD flags, HANDLE pattern) {
    if (Refuse(path, MAX_PATH)) return INVALID_HANDLE_VALUE;
    return CreateFileW(path, access, share, security, disposition, flags, pattern);
}
BOOL WINAPI LimitedGetFileAttributesEx(LPCWSTR path, GET_FILEEX_INFO_LEVELS level, LPVOID info) {
    return !Refuse(path, MAX_PATH) && GetFileAttributesExW(path, level, info);
}
DWORD WINAPI LimitedGetFileAttributes(LPCWSTR path) {
    return Refuse(path, MAX_PATH) ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(path);
}
BOOL WINAPI LimitedCreateDirectory(LPCWSTR path, LPSECURITY_ATTRIBUTES security) {
    // MAX_PATH - 12 is 248, so a 248-character folder path is refused and a 247-character one
    // passes.
    return !Refuse(path, MAX_PATH - 12) && CreateDirectoryW(path, security);
}
BOOL WINAPI LimitedMoveFileEx(LPCWSTR from, LPCWSTR to, DWORD flags) {
    // Either path being too long refuses the move; the source is checked first.
    return !Refuse(from, MAX_PATH) && !Refuse(to, MAX_PATH) && MoveFileExW(from, to, flags);
}
BOOL WINAPI LimitedDeleteFile(LPCWSTR path) { return !Refuse(path, MAX_PATH) && DeleteFileW(path); }
HANDLE WINAPI LimitedFindFirstFile(LPCWSTR pattern, LPWIN32_FIND_DATAW found) {
    return Refuse(pattern, MAX_PATH) ? INVALID_HANDLE_VALUE : FindFirstFileW(pattern, found);
}
HMODULE WINAPI LimitedLoadLibraryEx(LPCWSTR path, HANDLE file, DWORD flags) {
    return Refuse(path, MAX_PATH) ? nullptr : LoadLibraryExW(path, file, flags);
}

struct Check {
    const char* function;
    const void* replacement;
};
// Each entry names a kernel32 import and the check that replaces it.
const Check kChecks[] = {
    {"CreateFileW", reinterpret_cast<const void*>(&LimitedCreateFile)},
    {"GetFileAttributesExW", reinterpret_cast<const void*>(&LimitedGetFileAttributesEx)},
    {"GetFileAttributesW", reinterpret_cast<const void*>(&LimitedGetFileAttributes)},
    {"CreateDirectoryW", reinterpret_cast<const void*>(&LimitedCreateDirectory)},
    {"MoveFileExW", reinterpret_cast<const void*>(&LimitedMoveFileEx)},
    {"DeleteFileW", reinterpret_cast<const void*>(&LimitedDeleteFile)},
    {"FindFirstFileW", reinterpret_cast<const void*>(&LimitedFindFirstFile)},
    {"LoadLibraryExW", reinterpret_cast<const void*>(&LimitedLoadLibraryEx)},
};
}  // namespace

MaxPathLimit::MaxPathLimit(std::initializer_list<HMODULE> modules) {
    g_refused = 0;
    for (HMODULE module : modules) {
        for (const Check& check : kChecks) {
            patches_.push_back(
                std::make_unique<ImportPatch>(module, "kernel32.dll", check.function, check.replacement));
            // Only CreateFileW decides Active; a module that does not import one of the others
            // just gets an inactive patch for it.
            bool required = std::strcmp(check.function, "CreateFileW") == 0;
            if (required && !patches_.back()->Active()) active_ = false;
        }
    }
}

long MaxPathLimit::Refused() { return g_refused; }

}  // namespace skytest
