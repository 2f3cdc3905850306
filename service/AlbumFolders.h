#pragma once
// The album folders under the fixed root of the user's cloud space: the ordered list the upload
// panel shows, and the rules a new sub-album name must pass.
#include <cstdint>
#include <string>
#include <vector>

namespace sky {

struct FolderEntry {
    std::u16string name;
    bool isFolder = false;
};

struct AlbumListResult {
    bool ok = false;
    std::vector<std::u16string> names;
    int32_t selectedIndex = 0;
};

class AlbumFolders {
public:
    static const std::u16string kAlbumRoot;   // "/『Pixvane相册』"
    static const std::u16string kNoSubAlbum;  // "(未选子相册)": the root album itself

    // Folders of the listing, sorted by UTF-16 code units, the placeholder first, and lastAlbum
    // preselected when it is in the list.
    static AlbumListResult BuildList(const std::vector<FolderEntry>& entries, const std::u16string& lastAlbum);

    // Trims name in place and checks it; on false, message holds why.
    static bool ValidateFolderName(std::u16string& name, std::u16string& message);

    // AlbumRoot, or AlbumRoot + "/" + name for a non-empty name.
    static std::u16string FolderPath(const std::u16string& name);
};

}  // namespace sky
