/*
 * Counts what the process holds by probing directly: GDI and kernel handle values are tried one by
 * one, windows are enumerated, heap blocks are walked and the address space is queried region by
 * region. Quick gathers the cheap figures and Now adds the slower probes and the system's own
 * figures. Line formats them all, while GainedSince compares only GDI objects less regions, and
 * windows.
 */
#include "support/ProcessCounters.h"

#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <vector>

namespace skytest {

namespace {
// Handle values repeat their index in the low 16 bits; a value without the upper part names the
// entry whatever its generation, so every live object answers once.
void ProbeGdi(int& all, int& regions) {
    all = regions = 0;
    // Indices 1 to 0xFFFF are tried; GetObjectType returns 0 for a value naming no live object.
    for (DWORD i = 1; i < 0x10000; ++i) {
        DWORD type = GetObjectType(reinterpret_cast<HGDIOBJ>(static_cast<ULONG_PTR>(i)));
        if (type) ++all;
        if (type == OBJ_REGION) ++regions;
    }
}

int ProbeKernelHandles() {
    int n = 0;
    // Kernel handle values are multiples of 4, so 4, 8, ... below 0x10000 are tried;
    // GetHandleInformation succeeds only for an open handle.
    for (ULONG_PTR value = 4; value < 0x10000; value += 4) {
        DWORD flags;
        if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) ++n;
    }
    return n;
}

BOOL CALLBACK CountChild(HWND, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND window, LPARAM count) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    // Windows of other processes are skipped along with their children.
    if (process != GetCurrentProcessId()) return TRUE;
    ++*reinterpret_cast<int*>(count);
    EnumChildWindows(window, &CountChild, count);
    return TRUE;
}

int CountWindows() {
    int n = 0;
    EnumWindows(&CountTopLevel, reinterpret_cast<LPARAM>(&n));
    // EnumWindows does not reach message-only windows, so they are listed under HWND_MESSAGE and
    // counted the same way, children included.
    for (HWND w = FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); w;
         w = FindWindowExW(HWND_MESSAGE, w, nullptr, nullptr)) {
        CountTopLevel(w, reinterpret_cast<LPARAM>(&n));
    }
    return n;
}

size_t HeapBytesInUse() {
    // 16 spare entries leave room for heaps created between the two calls; the second call's count
    // sets the final size.
    std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr) + 16);
    heaps.resize(GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
    size_t total = 0;
    for (HANDLE heap : heaps) {
        // The heap is locked so other threads cannot change it during the walk; only busy entries,
        // blocks in use, add their size.
        if (!HeapLock(heap)) continue;
        PROCESS_HEAP_ENTRY entry = {};
        while (HeapWalk(heap, &entry)) {
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) total += entry.cbData;
        }
        HeapUnlock(heap);
    }
    return total;
}

size_t CommittedPrivateBytes() {
    size_t total = 0;
    MEMORY_BASIC_INFORMATION info;
    const char* at = nullptr;
    while (VirtualQuery(at, &info, sizeof info) == sizeof info) {
        if (info.State == MEM_COMMIT && info.Type == MEM_PRIVATE) total += info.RegionSize;
        const char* next = static_cast<const char*>(info.BaseAddress) + info.RegionSize;
        // Stops if the next address does not lie past the current one, so the walk cannot loop.
        if (next <= at) break;
        at = next;
    }
    return total;
}
}  // namespace

ProcessCounters ProcessCounters::Quick() {
    ProcessCounters c;
    ProbeGdi(c.gdiObjects, c.gdiRegions);
    c.windows = CountWindows();
    c.heapBytes = HeapBytesInUse();
    return c;
}

ProcessCounters ProcessCounters::Now() {
    ProcessCounters c = Quick();
    c.kernelHandles = ProbeKernelHandles();
    c.privateBytes = CommittedPrivateBytes();
    PROCESS_MEMORY_COUNTERS memory = {sizeof memory};
    // pagefileBytes stays 0 if the call fails.
    if (GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory)) c.pagefileBytes = memory.PagefileUsage;
    c.guiGdi = static_cast<int>(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS));
    c.guiUser = static_cast<int>(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS));
    return c;
}

std::string ProcessCounters::Line() const {
    char line[256];
    std::snprintf(line, sizeof line, "gdi=%d windows=%d handles=%d heap=%zu private=%zu pagefile=%zu gui=%d/%d", gdiObjects,
                  windows, kernelHandles, heapBytes, privateBytes, pagefileBytes, guiGdi, guiUser);
    return line;
}

std::string ProcessCounters::GainedSince(const ProcessCounters& before) const {
    std::string gained;
    // Fewer is no leak: Wine frees some objects of the first round (the baseline) later.
    int gdi = (gdiObjects - gdiRegions) - (before.gdiObjects - before.gdiRegions);
    if (gdi > 0) gained += "gdi +" + std::to_string(gdi);
    if (windows > before.windows) {
        gained += std::string(gained.empty() ? "" : " ") + "windows +" + std::to_string(windows - before.windows);
    }
    return gained;
}

}  // namespace skytest
