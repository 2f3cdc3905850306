// The demo host as its users meet it: the unattended walk-through, run as its own process against
// the development cloud; and the package a host developer unpacks, loaded by the host.
#include "support/ControlTest.h"
#include "support/PeImage.h"
#include "support/WinTest.h"
#include "base/FileAccess.h"
#include "ui/core/ImageDecoder.h"
#include "ui/core/SkinBitmap.h"
#include "base/WinText.h"
#include "ui/core/WindowCapture.h"
#include "ui/core/ZipArchive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

using namespace skytest;

namespace {
// Runs a program and waits for it; its exit code, or -1 when it did not start or end in time.
int RunProgram(const std::wstring& exe, const std::wstring& arguments, DWORD timeoutMs = 100000) {
    std::wstring command = L"\"" + exe + L"\" " + arguments;
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return -1;
    CloseHandle(pi.hThread);
    DWORD code = static_cast<DWORD>(-1);
    if (WaitForSingleObject(pi.hProcess, timeoutMs) == WAIT_OBJECT_0) GetExitCodeProcess(pi.hProcess, &code);
    else TerminateProcess(pi.hProcess, 99);
    CloseHandle(pi.hProcess);
    return static_cast<int>(code);
}

std::wstring Quoted(const std::wstring& path) { return L"\"" + path + L"\""; }
std::wstring Pixhost() { return BinFolder() + L"\\pixhost.exe"; }

// A picture with detail on every row, so that a byte that goes wrong shows.
std::string MakePicture() {
    sky::CapturedPicture picture;
    picture.width = 320;
    picture.height = 200;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) picture.pixels.push_back((x * 0x0301 + y * 0x070000 + x * y) & 0xFFFFFF);
    }
    return sky::WindowCapture::EncodePng(picture);
}

// The host's frame around the picture, and the dialogs' title bar (the middle of its gradient).
constexpr uint32_t kHostFrame = 0x404248, kTitleBlue = 0x1775B6;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::wstring VersionString(const std::wstring& file, const wchar_t* key) {
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
    if (!size) return L"";
    std::vector<char> block(size);
    if (!GetFileVersionInfoW(file.c_str(), 0, size, block.data())) return L"";
    wchar_t* value = nullptr;
    UINT length = 0;
    std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + key;
    if (!VerQueryValueW(block.data(), path.c_str(), reinterpret_cast<void**>(&value), &length) || !value) return L"";
    return value;
}

// The DLL names a PE file imports, read from the file itself.
std::vector<std::string> ImportedDlls(const std::wstring& file) {
    std::string bytes = ReadBytes(file);
    return PeImage(bytes).ImportedDlls();
}
}  // namespace

// The whole walk-through, twice into the same folder (the second starts from nothing remembered
// again): every step's picture, the picture byte-identical in the new sub-album, the password
// remembered and the album last chosen in the settings.
TEST(Pixhost, TheWalkThroughUploadsThePictureIntactAndPicturesEveryStep) {
    std::wstring folder = FreshFolder();
    std::wstring picture = folder + L"\\picture.png";
    std::string bytes = MakePicture();
    ASSERT_TRUE(WriteBytes(picture, bytes));
    std::wstring out = folder + L"\\out";
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_EQ(RunProgram(Pixhost(), L"--walkthrough " + Quoted(picture) + L" --out " + Quoted(out)), 0);
        std::vector<std::wstring> pictures;
        for (const std::wstring& name : ListFolder(out)) {
            if (name.size() > 4 && name.substr(name.size() - 4) == L".png") pictures.push_back(name);
        }
        EXPECT_EQ(pictures.size(), 11u);
        for (const std::wstring& name : pictures) {
            SCOPED_TRACE(sky::WStr(sky::U16(name.c_str())));
            std::string png = ReadBytes(out + L"\\" + name);
            bool alpha = false;
            std::unique_ptr<sky::SkinBitmap> shot(sky::ImageDecoder::Decode(png.data(), png.size(), 0, alpha));
            ASSERT_TRUE(shot);
            EXPECT_EQ(shot->Width(), 880);
            // Every step shows the host's dark frame around its picture; every step but the host
            // alone (01, and 09 back in it) a dialog with its blue title bar, thousands of pixels.
            Picture shown;
            shown.width = shot->Width();
            shown.height = shot->Height();
            shown.pixels.assign(shot->Pixels(), shot->Pixels() + shown.width * shown.height);
            for (uint32_t& pixel : shown.pixels) pixel &= 0xFFFFFF;
            const RECT all = {0, 0, shown.width, shown.height};
            EXPECT_GT(CountNear(shown, all, kHostFrame, 2), 20000);
            bool hostAlone = name.rfind(L"01-", 0) == 0 || name.rfind(L"09-", 0) == 0;
            int title = CountNear(shown, all, kTitleBlue, 18);
            if (hostAlone) EXPECT_LT(title, 3000);
            else EXPECT_GT(title, 8000);
        }
        EXPECT_EQ(ReadBytes(out + L"\\data\\devcloud\\『Pixvane相册』\\旅行照片\\picture.png"), bytes);
        std::vector<std::string> settings = Lines(ReadBytes(out + L"\\data\\config.txt"));
        ASSERT_EQ(settings.size(), 5u);
        EXPECT_EQ(settings[0], "demo");
        EXPECT_EQ(settings[2], "旅行照片");
        EXPECT_EQ(settings[4], "1");  // remember the password
    }
}

// What the walk-through refuses, quickly and with a non-zero exit: no plug-in, a picture that is
// not there, and a data folder it did not make (which it must not delete).
TEST(Pixhost, TheWalkThroughFailsCleanly) {
    std::wstring folder = FreshFolder();
    std::wstring picture = folder + L"\\picture.png";
    ASSERT_TRUE(WriteBytes(picture, MakePicture()));
    std::wstring foreign = folder + L"\\foreign";
    ASSERT_TRUE(CreateDirectoryW(foreign.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW((foreign + L"\\data").c_str(), nullptr));
    ASSERT_TRUE(WriteBytes(foreign + L"\\data\\mine.txt", "keep"));
    struct Case {
        const char* name;
        std::wstring arguments;
    } cases[] = {
        {"no plug-in", L"--plugin " + Quoted(folder + L"\\none.dll") + L" --walkthrough " + Quoted(picture) +
                           L" --out " + Quoted(folder + L"\\a")},
        {"no picture", L"--walkthrough " + Quoted(folder + L"\\missing.png") + L" --out " + Quoted(folder + L"\\b")},
        {"foreign data folder", L"--walkthrough " + Quoted(picture) + L" --out " + Quoted(foreign)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RunProgram(Pixhost(), c.arguments), 1);
    }
    EXPECT_EQ(ReadBytes(foreign + L"\\data\\mine.txt"), "keep");
}

// The package as a host developer unpacks it: the plug-in with its version, the development
// cloud apart and marked as the stand-in, the README; the plug-in loads in the host, and finds
// the client library only once it sits beside it.
TEST(Pixhost, ThePackagedPluginLoadsInTheHost) {
    std::wstring zipPath = BinFolder() + L"\\..\\dist\\skyrell_cloud-" SKY_VERSION_W L"-win32.zip";
    sky::ZipArchive zip;
    ASSERT_TRUE(zip.OpenFile(sky::U16(zipPath.c_str())));
    std::wstring folder = FreshFolder();
    std::vector<std::string> names;
    for (int i = 0; i < zip.MemberCount(); ++i) {
        names.push_back(zip.MemberName(i));
        std::string bytes;
        ASSERT_TRUE(zip.Extract(i, bytes));
        std::wstring path = folder + L"\\";
        for (char c : zip.MemberName(i)) path += c == '/' ? L'\\' : static_cast<wchar_t>(c);
        ASSERT_TRUE(sky::FileAccess::MakeFolders(sky::FileAccess::FolderOf(sky::U16(path.c_str()))));
        ASSERT_TRUE(WriteBytes(path, bytes));
    }
    std::string top = "skyrell_cloud-" SKY_VERSION "-win32/";
    EXPECT_EQ(names, (std::vector<std::string>{top + "README.txt", top + "include/skyrell_cloud.h",
                                               top + "lib/skyrell_cloud.lib", top + "skyrell_cloud.dll",
                                               top + "development-stand-in/SkyrellSDK.dll"}));
    std::wstring unpacked = folder + L"\\skyrell_cloud-" SKY_VERSION_W L"-win32";
    std::wstring plugin = unpacked + L"\\skyrell_cloud.dll";
    std::wstring standIn = unpacked + L"\\development-stand-in\\SkyrellSDK.dll";
    EXPECT_EQ(VersionString(plugin, L"FileVersion"), SKY_VERSION_W);
    EXPECT_EQ(VersionString(standIn, L"FileVersion"), SKY_VERSION_W);
    EXPECT_EQ(VersionString(standIn, L"FileDescription").rfind(L"DEVELOPMENT STAND-IN", 0), 0u);
    // A host machine has only the system's DLLs: anything else (zlib1.dll, the MinGW runtime)
    // would stop the plug-in from loading there, while Wine would still find its own copy.
    const std::vector<std::string> system = {"kernel32.dll", "user32.dll", "gdi32.dll", "shell32.dll",
                                             "comctl32.dll", "advapi32.dll", "msvcrt.dll", "version.dll"};
    for (const std::wstring& dll : {plugin, standIn}) {
        std::vector<std::string> imports = ImportedDlls(dll);
        EXPECT_FALSE(imports.empty());
        for (const std::string& name : imports)
            EXPECT_NE(std::find(system.begin(), system.end(), name), system.end()) << name;
    }

    std::wstring host = unpacked + L"\\pixhost.exe";
    ASSERT_TRUE(CopyFileW(Pixhost().c_str(), host.c_str(), FALSE));
    EXPECT_EQ(RunProgram(host, L"--load-check", 30000), 1);  // no client library beside the plug-in yet
    ASSERT_TRUE(CopyFileW(standIn.c_str(), (unpacked + L"\\SkyrellSDK.dll").c_str(), FALSE));
    EXPECT_EQ(RunProgram(host, L"--load-check", 30000), 0);
}
