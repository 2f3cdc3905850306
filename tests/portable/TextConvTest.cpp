/*
 * Tests UTF-8 and UTF-16 conversion in both directions, including four-byte sequences and how
 * malformed input is replaced.
 */
#include "base/TextConv.h"

#include <gtest/gtest.h>

using sky::TextConv;

TEST(TextConv, RoundTripsChineseAndAstral) {
    std::u16string text = u"用户A😀";
    std::string utf8 = TextConv::ToUtf8(text);
    EXPECT_EQ(utf8, "\xE7\x94\xA8\xE6\x88\xB7" "A" "\xF0\x9F\x98\x80");
    EXPECT_EQ(TextConv::FromUtf8(utf8), text);
}

TEST(TextConv, MalformedInputBecomesReplacementCharacters) {
    struct Case { std::string bytes; std::u16string expected; } cases[] = {
        {"\xFF" "a", u"\uFFFD" "a"},
        {"\xE7\x94", u"\uFFFD"},                 // truncated sequence
        {"\xC0\x80", u"\uFFFD\uFFFD"},           // overlong NUL
        {"\xED\xA0\x80", u"\uFFFD"},             // encoded surrogate
    };
    for (const Case& c : cases) EXPECT_EQ(TextConv::FromUtf8(c.bytes), c.expected);
    // A lone high surrogate cannot be encoded, so it becomes the three-byte replacement character
    // while the following x is kept.
    const char16_t lone[] = {0xD800, u'x'};
    EXPECT_EQ(TextConv::ToUtf8(lone, 2), "\xEF\xBF\xBD" "x");
}
