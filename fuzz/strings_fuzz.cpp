// Drives UIString, PtrArray and StringMap with operations read from the input and compares every
// answer with the standard library's containers.
#include "ui/core/PtrArray.h"
#include "ui/core/StringMap.h"
#include "ui/core/UIString.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {
void Check(bool ok) {
    if (!ok) abort();
}

// Hands out the input one byte at a time and yields 0 once it is used up, so Key and Text end
// early and the main loop stops when left reaches 0.
struct Input {
    const uint8_t* p;
    size_t left;
    uint8_t Byte() {
        if (left == 0) return 0;
        --left;
        return *p++;
    }
    // A short key from a small alphabet, so that keys repeat and collide.
    std::u16string Key() {
        std::u16string key;
        // The length is 0 to 4 over "abcd", the empty key included, so there are at most
        // 1+4+16+64+256 = 341 distinct keys and repeats are frequent.
        for (int n = Byte() % 5; n > 0; --n) key.push_back(static_cast<char16_t>(u'a' + Byte() % 4));
        return key;
    }
    std::u16string Text() {
        std::u16string text;
        int n = Byte();
        // Up to 255 units. A unit whose first byte is divisible by 3 reads one more byte and
        // becomes a CJK unit from 0x4E00 to 0x4EFF; any other unit is 'x'.
        for (int i = 0; i < n; ++i) text.push_back(static_cast<char16_t>(Byte() % 3 == 0 ? 0x4E00 + Byte() : 'x'));
        return text;
    }
};

// Turns a small number into a pointer value that is only compared, never dereferenced.
void* P(int n) { return reinterpret_cast<void*>(static_cast<intptr_t>(n)); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in{data, size};
    sky::UIString s;
    std::u16string sModel;
    sky::PtrArray array;
    std::vector<void*> arrayModel;
    sky::StringMap map;
    std::map<std::u16string, void*> mapModel;
    while (in.left > 0) {
        uint8_t op = in.Byte();
        // value runs from 1 to 256 and is never 0, so no stored pointer is null, and a null result
        // from Set or Find can only mean the key was absent.
        int value = in.Byte() + 1;
        switch (op % 12) {
            case 0: { std::u16string t = in.Text(); s = t.c_str(); sModel = t; break; }
            case 1: { std::u16string t = in.Text(); s += t.c_str(); sModel += t; break; }
            // Keeps the last n units by assigning from a pointer into s's own buffer, which tests
            // Assign with an overlapping source. For example, "abcde" with n = 2 becomes "de".
            case 2: { size_t n = in.Byte() % (sModel.size() + 1); s.Assign(s.c_str() + sModel.size() - n, n); sModel = sModel.substr(sModel.size() - n); break; }
            case 3: {  // appending the string to itself; bounded, as repeated doubling would be
                if (sModel.size() < 4096) { s.Append(s.c_str(), s.Length()); sModel += sModel; }
                break;
            }
            case 4: { sky::UIString copy = s; s = std::move(copy); break; }
            // at can be one past the end (size + 1), which must fail; at equal to size appends.
            case 5: { int at = in.Byte() % (arrayModel.size() + 2); bool ok = array.InsertAt(at, P(value));
                      Check(ok == (static_cast<size_t>(at) <= arrayModel.size()));
                      if (ok) arrayModel.insert(arrayModel.begin() + at, P(value)); break; }
            case 6: { int at = in.Byte() % (arrayModel.size() + 2); bool ok = array.Remove(at);
                      Check(ok == (static_cast<size_t>(at) < arrayModel.size()));
                      if (ok) arrayModel.erase(arrayModel.begin() + at); break; }
            case 7: { std::u16string k = in.Key(); bool ok = map.Insert(k.c_str(), P(value));
                      Check(ok == !mapModel.count(k)); if (ok) mapModel[k] = P(value); break; }
            // Set stores the value whether or not the key exists and returns the previous pointer,
            // or null for a new key.
            case 8: { std::u16string k = in.Key(); void* old = map.Set(k.c_str(), P(value));
                      Check(old == (mapModel.count(k) ? mapModel[k] : nullptr)); mapModel[k] = P(value); break; }
            case 9: { std::u16string k = in.Key(); Check(map.Remove(k.c_str()) == (mapModel.erase(k) == 1)); break; }
            case 10: { std::u16string k = in.Key(); auto it = mapModel.find(k);
                       Check(map.Find(k.c_str()) == (it == mapModel.end() ? nullptr : it->second)); break; }
            default: { array.Empty(); arrayModel.clear(); break; }
        }
        // After every operation the string must match its model, keep its terminator, and be
        // stored inline exactly when it fits in kInlineChars units.
        Check(s.Length() == sModel.size() && s.ToU16() == sModel && s.c_str()[s.Length()] == u'\0');
        Check(s.IsInline() == (sModel.size() <= sky::UIString::kInlineChars));
        Check(array.Count() == static_cast<int>(arrayModel.size()));
        Check(map.Count() == static_cast<int>(mapModel.size()));
    }
    for (size_t i = 0; i < arrayModel.size(); ++i) Check(array[static_cast<int>(i)] == arrayModel[i]);
    // An index equal to the count reads as null rather than failing.
    Check(array[static_cast<int>(arrayModel.size())] == nullptr);
    int visited = 0;
    // The counts already agree, so if each visited pair is in the model with the same value, the
    // two maps hold the same entries.
    map.ForEach([&](const sky::UIString& key, void* v) {
        ++visited;
        Check(mapModel.at(key.ToU16()) == v);
    });
    Check(visited == map.Count());
    return 0;
}
