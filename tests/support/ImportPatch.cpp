/*
 * Swaps one import address table slot for a replacement and writes the saved original back on
 * destruction. When the module is null or the import is not found, slot_ stays null and nothing is
 * ever written.
 */
#include "support/ImportPatch.h"

#include "support/PeImage.h"


namespace skytest {

ImportPatch::ImportPatch(HMODULE module, const char* dll, const char* function, const void* replacement) {
    if (!module) return;
    slot_ = PeImage(module).ImportSlot(dll, function);
    if (!slot_) return;
    original_ = *slot_;
    Write(slot_, const_cast<void*>(replacement));
}

ImportPatch::~ImportPatch() {
    if (slot_) Write(slot_, original_);
}

void ImportPatch::Write(void** slot, void* value) {
    DWORD old = 0;
    // The slot's page is made writable for the single store, then its previous protection is put
    // back.
    VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &old);
    *slot = value;
    VirtualProtect(slot, sizeof *slot, old, &old);
}

}  // namespace skytest
