#pragma once
// The few file operations the portable parts need, on UTF-16 paths. One implementation uses Win32
// (FileAccessWin.cpp), the other POSIX (FileAccessPosix.cpp, where "\" also separates folders so
// that paths written for Windows work in native tests).
#include <cstddef>
#include <cstdint>
#include <string>

namespace sky {

class FileAccess {
public:
    struct Info {
        bool exists = false;
        bool isDirectory = false;
        uint64_t size = 0;
    };
    static Info Query(const std::u16string& path);
    static bool IsDirectory(const std::u16string& path) { return Query(path).isDirectory; }

    // Creates one folder; true when it exists as a folder afterwards.
    static bool MakeFolder(const std::u16string& path);
    // Creates a folder and its missing parents, outermost first.
    static bool MakeFolders(const std::u16string& path);

    // Reads the whole file; false when it cannot be opened or read.
    static bool ReadAll(const std::u16string& path, std::string& bytes);
    // Opens for appending (creating an empty file when missing), writes nothing, closes.
    static bool Touch(const std::u16string& path);
    // Writes bytes to a temporary file beside path, flushes it and puts it in place of path in one
    // step, so that a reader sees either the old or the new content, never a mix or an empty file.
    // A writable file that holds these bytes already is left as it is: the flush to disk would
    // block the caller (the UI thread, for the settings) for nothing.
    static bool ReplaceContents(const std::u16string& path, const std::string& bytes);
    // Files up to this size are compared with the new bytes before they are rewritten.
    static constexpr size_t kCompareLimit = 1 << 20;
    static bool Remove(const std::u16string& path);

    // The folder part of a path: everything before its last "\" or "/" (empty when there is none).
    static std::u16string FolderOf(const std::u16string& path);
    // The last component: the text after the last "\" or "/", trailing separators and a drive
    // prefix ignored.
    static std::u16string NameOf(const std::u16string& path);
};

}  // namespace sky
