#pragma once
// The plug-in DLL as a host application loads it: by path, with its three exports resolved.
#include "skyrell_cloud.h"

#include <string>

#include <windows.h>

namespace pixhost {

class PluginLibrary {
public:
    explicit PluginLibrary(const std::wstring& path);
    // Unloads the plug-in: the host calls UnInit first, after which nothing of it is left.
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    bool Loaded() const { return module_ != nullptr; }
    // Why loading failed, for the host's messages; empty when it did not.
    const std::wstring& Problem() const { return problem_; }
    const std::wstring& Path() const { return path_; }

    int Init(int hostValue, const std::wstring& dataFolder) { return init_(hostValue, dataFolder.c_str()); }
    int UnInit() { return uninit_(); }
    int Upload(const std::wstring& picture) { return upload_(picture.c_str()); }

private:
    std::wstring path_;
    std::wstring problem_;
    HMODULE module_ = nullptr;  // owned: freed by the destructor
    SkyrellInitFunction init_ = nullptr;
    SkyrellUnInitFunction uninit_ = nullptr;
    SkyrellUploadFunction upload_ = nullptr;
};

}  // namespace pixhost
