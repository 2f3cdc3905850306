#pragma once
// The framework's growable array of untyped pointers (child lists, handler lists, option groups).
// It never owns what the pointers point at. When full it doubles its capacity, the first growth
// giving 11 slots; removal shifts the tail down; an index out of range reads as none.
#include <cstddef>

namespace sky {

class PtrArray {
public:
    static constexpr int kFirstGrowth = 11;

    explicit PtrArray(int initialCapacity = 0);
    PtrArray(const PtrArray& other);
    PtrArray& operator=(const PtrArray& other);
    ~PtrArray();

    int Count() const { return count_; }
    int Capacity() const { return capacity_; }
    bool IsEmpty() const { return count_ == 0; }
    void* GetAt(int index) const { return index >= 0 && index < count_ ? items_[index] : nullptr; }
    void* operator[](int index) const { return GetAt(index); }
    void** Data() const { return items_; }

    void Add(void* item);
    // index may equal Count() (appends); false outside 0..Count().
    bool InsertAt(int index, void* item);
    bool SetAt(int index, void* item);
    bool Remove(int index);
    // The index of the first equal pointer, or -1.
    int Find(const void* item) const;
    // Forgets every pointer and the storage.
    void Empty();
    // Exchanges the contents of the two arrays; allocates nothing, so a destructor may use it.
    void Swap(PtrArray& other) noexcept;

private:
    void Grow();

    void** items_;  // owned block of capacity_ slots (none while capacity_ is 0)
    int count_;
    int capacity_;
};

}  // namespace sky
