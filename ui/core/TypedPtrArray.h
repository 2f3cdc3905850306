#pragma once
// PtrArray for one pointee type, so that nobody casts what comes back out. It is a PtrArray inside
// (same growth, order and range rules) and, like it, never owns the pointees: an owner deletes
// them, with DeleteAll when it holds them all.
#include "base/Assert.h"
#include "ui/core/PtrArray.h"

namespace sky {

template <class T>
class TypedPtrArray {
public:
    explicit TypedPtrArray(int initialCapacity = 0) : items_(initialCapacity) {}

    int Count() const { return items_.Count(); }
    int Capacity() const { return items_.Capacity(); }
    bool IsEmpty() const { return items_.IsEmpty(); }
    // An index out of range reads as none, as in PtrArray: callers pass indexes they did not check
    // (a selection of -1, an item asked for by number).
    T* GetAt(int index) const { return static_cast<T*>(items_.GetAt(index)); }
    // For a caller that has checked the index against Count: any other index is its bug.
    T* At(int index) const {
        SKY_ASSERT(index >= 0 && index < Count());
        return GetAt(index);
    }

    void Add(T* item) { items_.Add(item); }
    bool InsertAt(int index, T* item) { return items_.InsertAt(index, item); }
    bool SetAt(int index, T* item) { return items_.SetAt(index, item); }
    bool Remove(int index) { return items_.Remove(index); }
    int Find(const T* item) const { return items_.Find(item); }
    void Empty() { items_.Empty(); }
    void Swap(TypedPtrArray& other) noexcept { items_.Swap(other.items_); }
    // For an array that owns its pointees: deletes them in order, then forgets them.
    void DeleteAll() {
        for (int i = 0; i < Count(); ++i) delete At(i);
        Empty();
    }

private:
    PtrArray items_;
};

}  // namespace sky
