/*
 * Chained hash map from copied UIString keys to untyped pointers, with a fixed bucket table.
 * Insert refuses duplicates, Set replaces; the map frees only its entries, never the values.
 */
#include "ui/core/StringMap.h"

namespace sky {

StringMap::StringMap() : buckets_(), count_(0) {}

StringMap::~StringMap() { RemoveAll(); }

uint32_t StringMap::Hash(const char16_t* key) {
    uint32_t h = 0;
    // Units are hashed from the last to the first: "ab" gives 98 then 98 * 33 + 97 = 3331.
    for (size_t n = UIString::LengthOf(key); n > 0; --n) h = h * 33 + key[n - 1];
    return h;
}

StringMap::Entry* StringMap::FindEntry(const char16_t* key) const {
    if (!key) return nullptr;
    for (Entry* e = buckets_[Hash(key) % kBuckets]; e; e = e->next) {
        if (e->key == key) return e;
    }
    return nullptr;
}

void* StringMap::Find(const char16_t* key) const {
    Entry* e = FindEntry(key);
    return e ? e->value : nullptr;
}

bool StringMap::Insert(const char16_t* key, void* value) {
    if (!key || FindEntry(key)) return false;
    Entry*& head = buckets_[Hash(key) % kBuckets];
    head = new Entry{UIString(key), value, head};
    ++count_;
    return true;
}

// A null key finds no entry, and Insert then refuses it, so nothing is stored and none is
// returned.
void* StringMap::Set(const char16_t* key, void* value) {
    Entry* e = FindEntry(key);
    if (!e) {
        Insert(key, value);
        return nullptr;
    }
    void* old = e->value;
    e->value = value;
    return old;
}

bool StringMap::Remove(const char16_t* key) {
    if (!key) return false;
    // Walking the link slots rather than the entries unlinks the head of a chain and an inner
    // entry in the same way.
    for (Entry** link = &buckets_[Hash(key) % kBuckets]; *link; link = &(*link)->next) {
        if ((*link)->key == key) {
            Entry* gone = *link;
            *link = gone->next;
            delete gone;
            --count_;
            return true;
        }
    }
    return false;
}

void StringMap::RemoveAll() {
    for (Entry*& head : buckets_) {
        while (head) {
            Entry* gone = head;
            head = gone->next;
            delete gone;
        }
    }
    count_ = 0;
}

}  // namespace sky
