#pragma once
// Reads the headers of a 32-bit PE image: a DLL's or program's file as it lies on disk, or a
// module loaded in this process. The tests read export and import tables with it (what the
// plug-in exports, what a program imports, a library copy with one export renamed, the slot of
// an imported function to patch). Every read is checked against the image's size.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <windows.h>

namespace skytest {

class PeImage {
public:
    // The bytes of a file (not copied: they must outlive this reader).
    explicit PeImage(const std::string& file);
    // A module loaded in this process: its sections lie at their addresses.
    explicit PeImage(HMODULE module);

    // Whether the bytes begin as a PE image does.
    bool Valid() const { return pe_ != 0; }
    // The names the export table lists, in its order, and how many functions it exports.
    std::vector<std::string> ExportNames() const;
    uint32_t ExportedFunctions() const;
    // Where the name of an export starts in the bytes (npos when it is not exported).
    size_t ExportNameOffset(const std::string& name) const;
    // The libraries the image imports from, in lower case, in the table's order.
    std::vector<std::string> ImportedDlls() const;
    // For a loaded module: the slot of its import address table that the loader bound to
    // dll!function (dll compared without regard to case, function imported by name), or null.
    void** ImportSlot(const char* dll, const char* function) const;

private:
    uint32_t U32(size_t at) const;
    uint16_t U16(size_t at) const;
    std::string Text(size_t at) const;
    // Where the bytes of an address (relative to the image's base) are, or 0.
    size_t Offset(uint32_t rva) const;
    uint32_t Directory(int index) const;  // the data directory's address

    const char* data_;
    size_t size_;
    bool loaded_;
    size_t pe_ = 0;  // offset of the "PE\0\0" signature; 0: not an image
};

}  // namespace skytest
