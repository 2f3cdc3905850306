/*
 * Carries out the file operations through Win32 wide-character calls, giving each path its
 * extended form so that long paths work; FileHandle closes each handle on every return path.
 * ReplaceContents first asks HoldsAlready whether the target already holds the bytes. Otherwise it
 * writes and flushes a temporary file beside the target and moves it over the target with one
 * call.
 */
#include "base/FileAccess.h"
#include "base/LongPath.h"
#include "base/TextConv.h"
#include "base/WinText.h"

#include <algorithm>

#include <windows.h>

namespace sky {

namespace {
// Closes a file handle when it goes out of scope.
struct FileHandle {
    HANDLE h;
    explicit FileHandle(HANDLE handle) : h(handle) {}
    ~FileHandle() { if (h != INVALID_HANDLE_VALUE) CloseHandle(h); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    bool ok() const { return h != INVALID_HANDLE_VALUE; }
};

bool WriteAllTo(HANDLE h, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // WriteFile takes a 32-bit count, so at most 1 MiB goes per call; a partial write goes on
        // from where it stopped.
        DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1 << 20));
        DWORD written = 0;
        if (!WriteFile(h, bytes.data() + done, chunk, &written, nullptr) || written == 0) return false;
        done += written;
    }
    return true;
}

// Whether path (in its Win32 form) can be opened for writing and holds exactly bytes.
bool HoldsAlready(const std::u16string& path, const std::string& bytes) {
    if (bytes.size() > FileAccess::kCompareLimit) return false;
    // Asking for write access makes a read-only or locked file fail this test, so ReplaceContents
    // goes on to the move, which reports the refusal.
    FileHandle f(CreateFileW(WStr(path), GENERIC_READ | GENERIC_WRITE,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size;
    if (!f.ok() || !GetFileSizeEx(f.h, &size) || static_cast<uint64_t>(size.QuadPart) != bytes.size()) return false;
    std::string held(bytes.size(), '\0');
    DWORD got = 0;
    // For empty bytes no read is made: got stays 0, which matches the size 0.
    if (!bytes.empty() && !ReadFile(f.h, &held[0], static_cast<DWORD>(held.size()), &got, nullptr)) return false;
    return got == bytes.size() && held == bytes;
}
}  // namespace

// Every path goes to Win32 through LongPath::Extended: the host's picture and data folder can lie
// deeper than MAX_PATH.

FileAccess::Info FileAccess::Query(const std::u16string& path) {
    Info info;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (path.empty() || !GetFileAttributesExW(WStr(LongPath::Extended(path)), GetFileExInfoStandard, &data)) {
        return info;
    }
    info.exists = true;
    info.isDirectory = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // Example: a high word of 1 and a low word of 0x10 give 0x100000010 bytes.
    info.size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return info;
}

bool FileAccess::MakeFolder(const std::u16string& path) {
    // CreateDirectoryW fails when the entry exists already; a folder there still counts as
    // success.
    if (CreateDirectoryW(WStr(LongPath::Extended(path)), nullptr)) return true;
    return IsDirectory(path);
}

bool FileAccess::ReadAll(const std::u16string& path, std::string& bytes) {
    bytes.clear();
    FileHandle f(CreateFileW(WStr(LongPath::Extended(path)), GENERIC_READ,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!f.ok()) return false;
    char buffer[65536];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(f.h, buffer, sizeof buffer, &got, nullptr)) return false;
        // For a synchronous file, ReadFile reports the end as success with zero bytes read.
        if (got == 0) return true;
        bytes.append(buffer, got);
    }
}

bool FileAccess::Touch(const std::u16string& path) {
    // OPEN_ALWAYS creates a missing file and leaves an existing one unchanged.
    FileHandle f(CreateFileW(WStr(LongPath::Extended(path)), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    return f.ok();
}

bool FileAccess::ReplaceContents(const std::u16string& path, const std::string& bytes) {
    const std::u16string target = LongPath::Extended(path);
    if (HoldsAlready(target, bytes)) return true;
    // The temporary name is built from the plain path and then extended, because it is longer than
    // the target and can cross the limit on its own.
    const std::u16string temp = LongPath::Extended(path + u"." + TextConv::FromInt(GetCurrentProcessId()) + u".tmp");
    {
        // Share mode 0 keeps anyone else from opening the temporary file while it is being
        // written.
        FileHandle f(CreateFileW(WStr(temp), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!f.ok()) return false;
        if (!WriteAllTo(f.h, bytes) || !FlushFileBuffers(f.h)) {
            // The handle is closed here and marked invalid so that the file can be deleted at once
            // and the destructor does not close it a second time.
            CloseHandle(f.h);
            f.h = INVALID_HANDLE_VALUE;
            DeleteFileW(WStr(temp));
            return false;
        }
    }
    // The temporary file's handle has been closed by now, as the move requires; with write-through
    // the call returns only after the move has reached the disk.
    if (!MoveFileExW(WStr(temp), WStr(target), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(WStr(temp));
        return false;
    }
    return true;
}

bool FileAccess::Remove(const std::u16string& path) { return DeleteFileW(WStr(LongPath::Extended(path))) != 0; }

}  // namespace sky
