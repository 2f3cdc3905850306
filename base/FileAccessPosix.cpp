/*
 * Carries out the file operations with POSIX calls on UTF-8 paths, converting each UTF-16 path to
 * that form first. ReplaceContents first asks HoldsAlready whether the target already holds the
 * bytes. Otherwise it writes a temporary file beside the target, syncs it to disk and renames it
 * over the target.
 */
#include "base/FileAccess.h"
#include "base/TextConv.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sky {

namespace {
// Native builds accept Windows-style paths: "\" separates folders like "/".
std::string NativePath(const std::u16string& path) {
    std::string p = TextConv::ToUtf8(path);
    for (char& c : p) if (c == '\\') c = '/';
    return p;
}

bool WriteAllTo(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // write may store fewer bytes than asked, so the loop goes on from where it stopped; zero
        // or an error ends it as a failure.
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Whether path is a writable file that holds exactly bytes.
bool HoldsAlready(const std::string& path, const std::string& bytes) {
    struct stat st;
    // The cheap tests (size limit, writability, a regular file of the same length) all run before
    // any byte is read.
    if (bytes.size() > FileAccess::kCompareLimit || access(path.c_str(), W_OK) != 0 ||
        stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || static_cast<size_t>(st.st_size) != bytes.size()) {
        return false;
    }
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return false;
    std::string held(bytes.size(), '\0');
    bool same = fread(&held[0], 1, held.size(), f) == held.size() && held == bytes;
    fclose(f);
    return same;
}
}  // namespace

FileAccess::Info FileAccess::Query(const std::u16string& path) {
    Info info;
    struct stat st;
    // An empty path or a failed stat leaves every field false or zero.
    if (path.empty() || stat(NativePath(path).c_str(), &st) != 0) return info;
    info.exists = true;
    info.isDirectory = S_ISDIR(st.st_mode);
    info.size = static_cast<uint64_t>(st.st_size);
    return info;
}

bool FileAccess::MakeFolder(const std::u16string& path) {
    // mkdir fails on an existing entry, so the answer then depends on whether that entry is a
    // folder.
    if (mkdir(NativePath(path).c_str(), 0777) == 0) return true;
    return IsDirectory(path);
}

bool FileAccess::ReadAll(const std::u16string& path, std::string& bytes) {
    bytes.clear();
    FILE* f = fopen(NativePath(path).c_str(), "rb");
    if (!f) return false;
    char buffer[65536];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, got);
    // fread returns 0 both at the end and on an error; ferror tells them apart, and on failure
    // bytes keeps what was read so far.
    bool ok = !ferror(f);
    fclose(f);
    return ok;
}

bool FileAccess::Touch(const std::u16string& path) {
    FILE* f = fopen(NativePath(path).c_str(), "a");
    if (!f) return false;
    fclose(f);
    return true;
}

bool FileAccess::ReplaceContents(const std::u16string& path, const std::string& bytes) {
    std::string target = NativePath(path);
    if (HoldsAlready(target, bytes)) return true;
    // The process id keeps two processes that write the same target from sharing one temporary
    // file. Placing it beside the target keeps rename within one file system, where it replaces
    // the target in one step.
    std::string temp = target + "." + std::to_string(getpid()) + ".tmp";
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0) return false;
    // The sync before the rename puts the content on disk before the name points at it.
    bool ok = WriteAllTo(fd, bytes) && fsync(fd) == 0;
    ok = (close(fd) == 0) && ok;
    // A read-only target is refused as Windows refuses to replace it.
    if (ok && access(target.c_str(), F_OK) == 0 && access(target.c_str(), W_OK) != 0) ok = false;
    if (!ok || rename(temp.c_str(), target.c_str()) != 0) {
        unlink(temp.c_str());
        return false;
    }
    return true;
}

bool FileAccess::Remove(const std::u16string& path) { return unlink(NativePath(path).c_str()) == 0; }

}  // namespace sky
