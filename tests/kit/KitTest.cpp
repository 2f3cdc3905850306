// A host built the way the package tells host developers: it includes skyrell_cloud.h and links
// skyrell_cloud.lib, so the system binds the three exports when the program starts.
#include "skyrell_cloud.h"

#include <gtest/gtest.h>

#include <string>

#include <windows.h>

namespace {
std::wstring FreshDataFolder() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    return std::wstring(temp) + L"skykit-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
           std::to_wstring(GetTickCount());
}

// Calls fn and returns how far the stack pointer moved: 0 when the callee removed its own
// arguments, as __stdcall requires (a mismatch would corrupt the host's stack).
template <class Call>
int StackDrift(Call call) {
    int before, after;
    asm volatile("movl %%esp, %0" : "=r"(before));
    call();
    asm volatile("movl %%esp, %0" : "=r"(after));
    return after - before;
}
}  // namespace

TEST(HostKit, TheImportLibraryBindsInitAndUnInitWithTheirCallingConvention) {
    // The system loaded the plug-in for us, from the program's folder.
    HMODULE plugin = GetModuleHandleW(L"skyrell_cloud.dll");
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(reinterpret_cast<void*>(&Init), reinterpret_cast<void*>(GetProcAddress(plugin, SKYRELL_INIT_NAME)));
    EXPECT_EQ(reinterpret_cast<void*>(&UnInit), reinterpret_cast<void*>(GetProcAddress(plugin, SKYRELL_UNINIT_NAME)));
    EXPECT_EQ(reinterpret_cast<void*>(&Upload), reinterpret_cast<void*>(GetProcAddress(plugin, SKYRELL_UPLOAD_NAME)));

    std::wstring data = FreshDataFolder();
    int32_t result = -1;
    EXPECT_EQ(StackDrift([&] { result = Init(16001, data.c_str()); }), 0);
    EXPECT_EQ(result, 0);
    // Init made the data folder and its settings file.
    EXPECT_NE(GetFileAttributesW((data + L"\\config.txt").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(StackDrift([&] { result = UnInit(); }), 0);
    EXPECT_EQ(result, 0);
}
