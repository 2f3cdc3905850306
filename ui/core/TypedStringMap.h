#pragma once
// StringMap for one value type, so that nobody casts what comes back out. It is a StringMap inside
// (same buckets, hash, order and key rules) and, like it, never owns the values: an owner deletes
// them, with DeleteAll.
#include "base/Assert.h"
#include "ui/core/StringMap.h"
#include "ui/core/UIString.h"

namespace sky {

template <class T>
class TypedStringMap {
public:
    TypedStringMap() = default;
    TypedStringMap(const TypedStringMap&) = delete;
    TypedStringMap& operator=(const TypedStringMap&) = delete;

    // The value of key, or none.
    T* Find(const char16_t* key) const { return static_cast<T*>(map_.Find(key)); }
    bool Contains(const char16_t* key) const { return map_.Contains(key); }
    // A value of none would read back as a missing key: storing one is a bug.
    bool Insert(const char16_t* key, T* value) {
        SKY_ASSERT(value != nullptr);
        return map_.Insert(key, value);
    }
    T* Set(const char16_t* key, T* value) {
        SKY_ASSERT(value != nullptr);
        return static_cast<T*>(map_.Set(key, value));
    }
    bool Remove(const char16_t* key) { return map_.Remove(key); }
    void RemoveAll() { map_.RemoveAll(); }
    int Count() const { return map_.Count(); }

    // Calls visit(const UIString& key, T* value) for every entry, bucket by bucket.
    template <class Visit>
    void ForEach(Visit visit) const {
        map_.ForEach([&visit](const UIString& key, void* value) { visit(key, static_cast<T*>(value)); });
    }
    // For a map that owns its values: deletes every value, then forgets every key.
    void DeleteAll() {
        ForEach([](const UIString&, T* value) { delete value; });
        map_.RemoveAll();
    }

private:
    StringMap map_;
};

}  // namespace sky
