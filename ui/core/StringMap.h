#pragma once
// The framework's string-keyed map of untyped pointers (named controls, option groups, images,
// class defaults). A fixed table of 83 buckets, chained; keys are copied and compared exactly.
// The map never owns the values: whoever inserts them deletes them (TypedStringMap::DeleteAll).
#include "ui/core/UIString.h"

#include <cstdint>

namespace sky {

class StringMap {
public:
    static constexpr uint32_t kBuckets = 83;

    StringMap();
    ~StringMap();
    StringMap(const StringMap&) = delete;
    StringMap& operator=(const StringMap&) = delete;

    // h = h * 33 + unit, over the key from its last unit to its first.
    static uint32_t Hash(const char16_t* key);

    // The value of key, or none.
    void* Find(const char16_t* key) const;
    bool Contains(const char16_t* key) const { return FindEntry(key) != nullptr; }
    // Adds key; an existing key fails and keeps its old value.
    bool Insert(const char16_t* key, void* value);
    // Replaces the value of key (adding it when missing); returns the old value or none.
    void* Set(const char16_t* key, void* value);
    bool Remove(const char16_t* key);
    void RemoveAll();
    int Count() const { return count_; }

    // Calls visit(const UIString& key, void* value) for every entry, bucket by bucket.
    template <class Visit>
    void ForEach(Visit visit) const {
        for (const Entry* bucket : buckets_) {
            for (const Entry* e = bucket; e; e = e->next) visit(e->key, e->value);
        }
    }

private:
    struct Entry {
        UIString key;
        void* value;
        Entry* next;
    };
    Entry* FindEntry(const char16_t* key) const;

    Entry* buckets_[kBuckets];  // chains of entries owned by the map
    int count_;
};

}  // namespace sky
