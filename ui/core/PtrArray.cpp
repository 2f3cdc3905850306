/*
 * Storage for PtrArray: a block of void* slots, grown by Grow and shifted with memmove on insert
 * and remove.
 */
#include "ui/core/PtrArray.h"

#include <cstring>
#include <utility>

namespace sky {

PtrArray::PtrArray(int initialCapacity) : items_(nullptr), count_(0), capacity_(0) {
    if (initialCapacity > 0) {
        items_ = new void*[initialCapacity];
        capacity_ = initialCapacity;
    }
}

// The copy's capacity equals the source's count, so copying an empty array allocates nothing.
PtrArray::PtrArray(const PtrArray& other) : PtrArray(other.count_) {
    if (other.count_ > 0) std::memcpy(items_, other.items_, other.count_ * sizeof(void*));
    count_ = other.count_;
}

PtrArray& PtrArray::operator=(const PtrArray& other) {
    if (this != &other) {
        // The copy is made before anything changes, so a failed allocation leaves this array as it
        // was; the copy's destructor frees the old block.
        PtrArray copy(other);
        std::swap(items_, copy.items_);
        std::swap(count_, copy.count_);
        std::swap(capacity_, copy.capacity_);
    }
    return *this;
}

PtrArray::~PtrArray() { delete[] items_; }

void PtrArray::Grow() {
    // Capacities run 0, 11, 22, 44 and so on.
    int capacity = capacity_ == 0 ? kFirstGrowth : capacity_ * 2;
    void** items = new void*[capacity];
    if (count_ > 0) std::memcpy(items, items_, count_ * sizeof(void*));
    delete[] items_;
    items_ = items;
    capacity_ = capacity;
}

void PtrArray::Add(void* item) { InsertAt(count_, item); }

bool PtrArray::InsertAt(int index, void* item) {
    if (index < 0 || index > count_) return false;
    if (count_ == capacity_) Grow();
    // memmove because the ranges overlap; with index equal to count_ it moves zero bytes and
    // appends.
    std::memmove(items_ + index + 1, items_ + index, (count_ - index) * sizeof(void*));
    items_[index] = item;
    ++count_;
    return true;
}

bool PtrArray::SetAt(int index, void* item) {
    if (index < 0 || index >= count_) return false;
    items_[index] = item;
    return true;
}

bool PtrArray::Remove(int index) {
    if (index < 0 || index >= count_) return false;
    // The tail from index+1 moves down one slot; the capacity stays.
    std::memmove(items_ + index, items_ + index + 1, (count_ - index - 1) * sizeof(void*));
    --count_;
    return true;
}

int PtrArray::Find(const void* item) const {
    for (int i = 0; i < count_; ++i) {
        if (items_[i] == item) return i;
    }
    return -1;
}

void PtrArray::Swap(PtrArray& other) noexcept {
    std::swap(items_, other.items_);
    std::swap(count_, other.count_);
    std::swap(capacity_, other.capacity_);
}

// Unlike Remove, this also frees the block, so the next Add grows to 11 again.
void PtrArray::Empty() {
    delete[] items_;
    items_ = nullptr;
    count_ = 0;
    capacity_ = 0;
}

}  // namespace sky
