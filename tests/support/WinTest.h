#pragma once
// Helpers for tests that run under Wine: folders and files (at any length), the development cloud's
// controls, the plug-in's exports, and pumping the message loop.
#include "host/userscript/DevCloudProbe.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "skyrell_cloud.h"

#include <windows.h>

namespace skytest {

// The folder of the test program (build/win32/bin), without a trailing "\".
std::wstring BinFolder();
// The skin folder of the source tree the tests were built from (the build runs on the same
// machine; a Linux path is reached through Wine's drive Z:), without a trailing "\".
std::wstring SourceSkinFolder();
// A new empty folder for this test under the temporary folder. It is removed, with all it holds,
// when the test ends and has passed (a failed test's folders stay, to be looked at).
std::wstring FreshFolder();
// Called by the test programs' main when a test ends: removes the fresh folders it made when it
// passed, and forgets them either way.
void EndFreshFolders(bool passed);
// Called once when a test program starts: removes the folders of passed tests that their process
// could not remove (a library loaded from them stayed loaded until it ended).
void RemoveFoldersLeftForLater();
// Removes a folder and everything below it, at any path length; best effort (a file still open,
// a library still loaded, stays). Returns whether the folder is gone.
bool RemoveTree(const std::wstring& folder);
// One new folder; false when it cannot be made or is there already.
bool MakeFolder(const std::wstring& path);
// Folders nested in parent until the path is longer than length characters; each level's name has
// Chinese text and an emoji (a surrogate pair). Returns the innermost.
std::wstring DeepFolder(const std::wstring& parent, size_t length);
bool WriteBytes(const std::wstring& path, const std::string& bytes);
std::string ReadBytes(const std::wstring& path);
bool Exists(const std::wstring& path);
// Files and folders directly inside folder (names only).
std::vector<std::wstring> ListFolder(const std::wstring& folder);

// Dispatches messages until pred is true or timeoutMs has passed; returns pred().
bool PumpUntil(const std::function<bool()>& pred, DWORD timeoutMs = 5000);
void PumpFor(DWORD ms);

// The development cloud's test controls, from the same SkyrellSDK.dll the plug-in loads (loaded
// here first, from the test program's folder; kept loaded until the process ends).
class DevCloud : public sky::userscript::DevCloudProbe {
public:
    DevCloud();
};

// The plug-in's three exports, loaded from a path.
class Plugin {
public:
    explicit Plugin(const std::wstring& path = BinFolder() + L"\\skyrell_cloud.dll");
    ~Plugin();
    bool loaded() const { return module_ != nullptr; }
    int Init(int hostValue, const std::wstring& folder) { return init_(hostValue, folder.c_str()); }
    int UnInit() { return uninit_(); }
    int Upload(const std::wstring& picture) { return upload_(picture.c_str()); }
    HMODULE module() const { return module_; }

private:
    HMODULE module_;
    SkyrellInitFunction init_ = nullptr;
    SkyrellUnInitFunction uninit_ = nullptr;
    SkyrellUploadFunction upload_ = nullptr;
};

// Starts this test program again with the given arguments (see WinTestMain.cpp).
HANDLE StartSelf(const std::wstring& arguments);
// Runs one test of this program (a "Suite.DISABLED_Name", which no plain run picks) alone in a
// process of its own and waits for it: for what a process does once and for good, so that the
// test that calls this passes however many tests ran before it in this process. True when that
// test ran and passed; its output appears in this test's.
bool PassesInFreshProcess(const std::string& test);

}  // namespace skytest
