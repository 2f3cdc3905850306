#pragma once
// What this process holds, counted in ways that work under Wine as well as on Windows.
// GetGuiResources and GetProcessHandleCount answer 0 under Wine, and its PrivateUsage is 0 too, so
// objects are found by probing their handle values and memory by walking the heaps and the
// address space. GetGuiResources is kept as an extra figure for runs on real Windows.
#include <cstddef>
#include <string>

namespace skytest {

struct ProcessCounters {
    int gdiObjects = 0;        // live GDI handles (probed: GetObjectType over the handle table)
    int gdiRegions = 0;        // of those, regions: Wine keeps one per DC of its cache, replaced as the DCs are reused
    int windows = 0;           // windows of this process: top-level, their children, message-only
    int kernelHandles = 0;     // open kernel handles (probed: GetHandleInformation)
    size_t heapBytes = 0;      // bytes in use in all heaps of the process (HeapWalk)
    size_t privateBytes = 0;   // committed private memory (VirtualQuery over the address space)
    size_t pagefileBytes = 0;  // the system's own private-memory figure (PagefileUsage)
    int guiGdi = 0, guiUser = 0;  // GetGuiResources (0 under Wine)

    static ProcessCounters Now();
    // Only GDI objects, windows and heap bytes: cheap enough to count between two short rounds
    // (probing the kernel handles and the address space takes longer than a round).
    static ProcessCounters Quick();
    // "gdi=.. windows=.. handles=.. heap=.. private=.. pagefile=.. gui=../.."
    std::string Line() const;
    // GDI objects (Wine's per-DC regions aside) and windows held now beyond before, as
    // "gdi +2 windows +1", or "" when there are no more: a leak the wrappers' own counts cannot see
    // (an object released by its wrapper but never deleted, one that never had a wrapper) shows.
    std::string GainedSince(const ProcessCounters& before) const;
};

}  // namespace skytest
