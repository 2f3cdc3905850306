/*
 * Tests UIString, which keeps short text in an inline buffer and longer text on the heap, across
 * construction, copying, moving, appending and comparison.
 */
#include "ui/core/UIString.h"

#include <gtest/gtest.h>

#include <utility>

using sky::UIString;

TEST(UIString, InlineUpToSixtyTwoCharactersThenHeap) {
    struct Case {
        size_t length;
        bool inlined;
    } cases[] = {{0, true}, {1, true}, {62, true}, {63, false}, {500, false}};
    // 62 characters is the last length kept inline and 63 the first on the heap; either way the
    // text is followed by a terminator.
    for (const Case& c : cases) {
        std::u16string text(c.length, u'名');
        UIString s(text);
        EXPECT_EQ(s.IsInline(), c.inlined) << c.length;
        EXPECT_EQ(s.Length(), c.length);
        EXPECT_EQ(s.ToU16(), text);
        EXPECT_EQ(s.c_str()[c.length], u'\0');
    }
}

TEST(UIString, CopiesAndMovesKeepTheirOwnText) {
    UIString longText(std::u16string(100, u'x'));
    UIString shortText(u"短");
    UIString copy = longText;
    UIString moved = std::move(copy);
    EXPECT_EQ(moved, longText);
    // A moved-from string is left empty and can take new text.
    EXPECT_TRUE(copy.IsEmpty());
    copy = u"reused";
    EXPECT_EQ(copy, u"reused");

    moved = shortText;  // from heap back to the inline buffer
    EXPECT_TRUE(moved.IsInline());
    EXPECT_EQ(moved, u"短");
    UIString movedShort = std::move(shortText);
    EXPECT_EQ(movedShort, u"短");
    EXPECT_TRUE(shortText.IsEmpty());
}

TEST(UIString, AppendsAcrossTheInlineLimitAndFromItself) {
    UIString s(std::u16string(60, u'a'));
    s += u"bcd";
    EXPECT_FALSE(s.IsInline());
    EXPECT_EQ(s.ToU16(), std::u16string(60, u'a') + u"bcd");
    // Appending its own 63 characters doubles the length to 126, so the source must stay readable
    // while the buffer grows.
    s.Append(s.c_str(), s.Length());  // the source is the string itself
    EXPECT_EQ(s.Length(), 126u);
    EXPECT_EQ(s.At(125), u'd');
    EXPECT_EQ(s.At(126), u'\0');
    s.Assign(s.c_str() + 60, 3);  // overlapping shrink
    EXPECT_EQ(s, u"bcd");
}

TEST(UIString, ComparesExactly) {
    UIString s(u"Button");
    EXPECT_EQ(s, u"Button");
    EXPECT_NE(s, u"button");
    EXPECT_LT(s.Compare(u"ButtonX"), 0);
    EXPECT_GT(s.Compare(u"Butto"), 0);
    // A null pointer builds an empty string, and a given length keeps an embedded NUL, so the two
    // strings below differ.
    EXPECT_EQ(UIString(nullptr), u"");
    EXPECT_NE(UIString(u"a\0b", 3), UIString(u"a"));
}
