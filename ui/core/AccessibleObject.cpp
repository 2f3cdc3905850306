/*
 * Gives every accessible object its COM identity and lifetime: one interlocked reference count,
 * deletion of the object when the count reaches zero, and IDispatch answered only with no type
 * information.
 */
#include "ui/core/AccessibleObject.h"

#include "ui/core/AccessibleLibraries.h"

namespace sky {

HRESULT AccessibleObject::QueryInterface(REFIID riid, void** object) {
    if (!object) return E_POINTER;
    // IUnknown, IDispatch and IAccessible all resolve to the one IAccessible pointer, so identity
    // comparisons hold.
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == kIidAccessible) {
        *object = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG AccessibleObject::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&references_)); }

ULONG AccessibleObject::Release() {
    LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
}

HRESULT AccessibleObject::GetTypeInfoCount(UINT* count) {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
}

}  // namespace sky
