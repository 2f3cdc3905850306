#pragma once
// Where skin files ("login_panel.xml", "bkimage.png") are read from: a plain folder, or the skin
// package (a ZIP archive in memory) once one is set. The program has one set of these settings,
// shared by all its windows (Process()); tests make their own.
#include "ui/core/UIString.h"
#include "ui/core/ZipArchive.h"

#include <cstddef>
#include <string>

namespace sky {

class SkinSource {
public:
    // Layouts larger than this are refused; exactly this size is accepted.
    static constexpr size_t kLayoutLimit = 4 * 1024 * 1024;
    static constexpr size_t kNoLimit = static_cast<size_t>(-1);
    // The package name while the skin comes from the in-memory package.
    static constexpr const char16_t* kMemoryPackage = u"membuffer";

    static SkinSource& Process();

    SkinSource();
    SkinSource(const SkinSource&) = delete;
    SkinSource& operator=(const SkinSource&) = delete;

    // Stores the folder put in front of every skin name; a folder that does not end in "\" or "/"
    // gets a "\".
    void SetSkinFolder(const char16_t* folder);
    const UIString& GetSkinFolder() const { return folder_; }

    // Makes the package in memory the skin source, once: later calls change nothing. The bytes are
    // read in place and must stay valid as long as this source is used. When they are not a
    // readable archive, the package counts as open but every read fails.
    void UseSkinPackage(const void* bytes, size_t size);
    const UIString& GetSkinPackageName() const { return packageName_; }
    bool IsSkinPackageOpen() const { return packageOpen_; }
    const ZipArchive* GetSkinPackage() const { return packageReadable_ ? &package_ : nullptr; }

    // A key that tells this skin's file name from the same name in another folder or package: what
    // is made from a skin file is shared by that key.
    std::u16string FileKey(const char16_t* name) const;

    // Reads the skin file name whole into bytes. Returns none on success, else the reason (one of
    // the messages below), also when the file is empty or larger than limit.
    const char16_t* ReadSkinFile(const char16_t* name, std::string& bytes, size_t limit) const;

    static constexpr const char16_t* kErrorOpeningFile = u"Error opening file";
    static constexpr const char16_t* kFileEmpty = u"File is empty";
    static constexpr const char16_t* kFileTooLarge = u"File too large";
    static constexpr const char16_t* kCouldNotRead = u"Could not read file";
    static constexpr const char16_t* kErrorOpeningZip = u"Error opening zip file";
    static constexpr const char16_t* kMemberNotFound = u"Could not find ziped file";
    static constexpr const char16_t* kCouldNotUnzip = u"Could not unzip file";

private:
    const char16_t* ReadFromFolder(const char16_t* name, std::string& bytes, size_t limit) const;
    const char16_t* ReadFromPackage(const char16_t* name, std::string& bytes, size_t limit) const;

    UIString folder_;       // empty, or ending in "\" or "/"
    UIString packageName_;  // empty (plain folder) or kMemoryPackage
    bool packageOpen_;
    bool packageReadable_;
    ZipArchive package_;    // over the caller's bytes
};

}  // namespace sky
