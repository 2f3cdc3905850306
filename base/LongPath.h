#pragma once
// Paths for the Win32 file functions at any length. Past MAX_PATH (CreateDirectoryW: MAX_PATH - 12)
// those functions refuse a path unless it has the extended form, "\\?\C:\..." or
// "\\?\UNC\server\share\...", or the system's long-path opt-in is on, which a plug-in cannot count
// on. Plain string work, so that the native tests check it too; the Windows code calls it at its
// edge: CreateFileW(WStr(LongPath::Extended(path)), ...).
#include <cstddef>
#include <string>

namespace sky {

class LongPath {
public:
    // Paths from this length on get the extended form: CreateDirectoryW's limit, the lowest, which
    // keeps room for an 8.3 name inside the folder.
    static constexpr size_t kLimit = 248;

    // An absolute path ("C:\..." or "\\server\share\...") of kLimit characters or more in the
    // extended form, its "/" turned into "\" and its "." and ".." parts resolved, because the
    // system takes an extended path literally. Any other path comes back unchanged: a shorter one,
    // one that is extended or a device already, and a relative one (only the system knows the
    // current folder it hangs from).
    static std::u16string Extended(const std::u16string& path);
};

}  // namespace sky
