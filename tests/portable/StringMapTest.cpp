/*
 * Tests StringMap, a map from exact UTF-16 keys to opaque pointers, covering its hash, the
 * differing rules of Insert and Set, removal, and iteration over many keys.
 */
#include "ui/core/StringMap.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using sky::StringMap;

namespace {
// Turns small integers into distinct pointer values for the map to store; they are only compared,
// never dereferenced.
void* P(int n) { return reinterpret_cast<void*>(static_cast<intptr_t>(n)); }
}  // namespace

TEST(StringMap, HashRunsFromTheLastCharacterToTheFirst) {
    EXPECT_EQ(StringMap::Hash(u""), 0u);
    // For "ab" the hash starts at 0, takes 'b' to give 98, then 'a' to give 98 * 33 + 97 = 3331.
    EXPECT_EQ(StringMap::Hash(u"ab"), 98u * 33 + 97);
    EXPECT_EQ(StringMap::Hash(u"ba"), 97u * 33 + 98);
    // Worked out by hand (each step h * 33 + the character, last character first); code units
    // above 0x7F count as their full value, and long keys wrap modulo 2^32.
    struct Case {
        std::u16string key;
        uint32_t hash;
    } cases[] = {
        {u"closebtn", 1370173114u},
        {u"progressbar", 751515114u},
        {u"\u767B\u5F55", 835696u},  // 24405 * 33 + 30331
        {std::u16string(40, u'z'), 692472336u},
    };
    for (const Case& c : cases) EXPECT_EQ(StringMap::Hash(c.key.c_str()), c.hash) << c.hash;
}

TEST(StringMap, InsertKeepsTheOldValueSetReplacesIt) {
    StringMap map;
    EXPECT_TRUE(map.Insert(u"ok", P(1)));
    EXPECT_FALSE(map.Insert(u"ok", P(2)));
    EXPECT_EQ(map.Find(u"ok"), P(1));
    EXPECT_EQ(map.Set(u"ok", P(3)), P(1));
    EXPECT_EQ(map.Find(u"ok"), P(3));
    EXPECT_EQ(map.Set(u"new", P(4)), nullptr);  // adds
    EXPECT_EQ(map.Find(u"new"), P(4));
    EXPECT_EQ(map.Find(u"OK"), nullptr);  // exact keys
    EXPECT_EQ(map.Count(), 2);
    EXPECT_TRUE(map.Remove(u"ok"));
    EXPECT_FALSE(map.Remove(u"ok"));
    EXPECT_EQ(map.Find(u"ok"), nullptr);
}

TEST(StringMap, ManyKeysShareTheEightyThreeBuckets) {
    StringMap map;
    std::map<std::u16string, int> expected;
    for (int i = 0; i < 1000; ++i) {
        // The letter cycles through 26 values and the run of '#' grows every 26 keys, so all 1000
        // keys differ; i = 27 gives "ctlB#".
        std::u16string key = u"ctl" + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) +
                             std::u16string(static_cast<size_t>(i / 26), u'#');
        ASSERT_TRUE(map.Insert(key.c_str(), P(i + 1)));
        expected[key] = i + 1;
    }
    int n = 0;
    for (auto it = expected.begin(); it != expected.end();) {
        // Removes every third key in sorted order, starting with the first, from both the map and
        // the expected copy.
        if (n++ % 3 != 0) {
            ++it;
            continue;
        }
        EXPECT_TRUE(map.Remove(it->first.c_str()));
        it = expected.erase(it);
    }
    EXPECT_EQ(map.Count(), static_cast<int>(expected.size()));
    int visited = 0;
    // ForEach must visit each remaining key once with its own value.
    map.ForEach([&](const sky::UIString& key, void* value) {
        ++visited;
        EXPECT_EQ(value, P(expected.at(key.ToU16())));
    });
    EXPECT_EQ(visited, map.Count());
    for (const auto& e : expected) EXPECT_EQ(map.Find(e.first.c_str()), P(e.second));
}
