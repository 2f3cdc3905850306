// The allocator of the plug-in's allocation-failure build (skyrell_cloud_alloctest.dll, built only
// for the tests): every form of the global operator new counts its calls, and the one call the test
// armed fails as an exhausted heap would, with std::bad_alloc (null from the nothrow forms). The
// DLL links the C++ runtime statically, so these replace operator new for the plug-in's code and
// its runtime alone; the host and the client library keep their own. Only one allocation fails: the
// next one succeeds again, as when a large request could not be met but the heap is not empty.
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#include <malloc.h>

namespace {

std::atomic<long> g_count{0};   // allocations since the last SkyAllocFailAt (or since loading)
std::atomic<long> g_failAt{0};  // the allocation that fails, counted from 1; 0: none

// Counts an allocation; true when it is the one armed to fail.
bool FailsNow() { return ++g_count == g_failAt.load(); }

void* Allocate(std::size_t size) {
    if (FailsNow()) return nullptr;
    return std::malloc(size ? size : 1);
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    if (FailsNow()) return nullptr;
    return _aligned_malloc(size ? size : 1, static_cast<std::size_t>(alignment));
}

void* OrThrow(void* block) {
    if (!block) throw std::bad_alloc();
    return block;
}

}  // namespace

// Blocks of the plain forms are released by the runtime's operator delete, which calls free();
// the aligned forms need _aligned_free, so their deletes are replaced with them.
void* operator new(std::size_t size) { return OrThrow(Allocate(size)); }
void* operator new[](std::size_t size) { return OrThrow(Allocate(size)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return OrThrow(AllocateAligned(size, alignment)); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return OrThrow(AllocateAligned(size, alignment)); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, alignment);
}
void operator delete(void* block, std::align_val_t) noexcept { _aligned_free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { _aligned_free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { _aligned_free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { _aligned_free(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { _aligned_free(block); }
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept { _aligned_free(block); }

extern "C" {

// Starts counting from 0 again; the allocation numbered failAt (from 1) fails, 0: none does.
__declspec(dllexport) void SkyAllocFailAt(long failAt) {
    g_failAt = failAt;
    g_count = 0;
}

// Allocations since SkyAllocFailAt (or since the DLL was loaded), the failed one included.
__declspec(dllexport) long SkyAllocCount() { return g_count.load(); }

}  // extern "C"
