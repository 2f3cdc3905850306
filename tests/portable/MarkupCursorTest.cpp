/*
 * Checks MarkupCursor, the read-only view of one element that MarkupParser::Root() and the
 * FirstChild and NextSibling steps hand out. Each test parses a small text, walks to an element
 * and reads its name and attributes by index or by name. The tests pin down the cap of 64 reported
 * attributes, how FindAttribute fills a caller's buffer, what a cursor without an element answers,
 * and that text between tags never adds attributes.
 */
#include "ui/core/MarkupCursor.h"
#include "ui/core/MarkupParser.h"
#include "base/TextConv.h"

#include <gtest/gtest.h>

#include <string>

using sky::MarkupCursor;
using sky::MarkupParser;

TEST(MarkupCursor, SixtyFifthAttributeIsNotReported) {
    std::u16string text = u"<a";
    // Builds 65 attributes, n0="v0" through n64="v64", which is one more than a cursor reports.
    for (int i = 0; i < 65; ++i) text += u" n" + sky::TextConv::FromInt(i) + u"=\"v" + sky::TextConv::FromInt(i) + u"\"";
    text += u"/>";
    MarkupParser parser;
    ASSERT_TRUE(parser.ParseText(text.c_str()));
    MarkupCursor a = parser.Root();
    EXPECT_EQ(a.AttributeCount(), 64);
    EXPECT_EQ(std::u16string(a.AttributeName(63)), u"n63");
    EXPECT_EQ(std::u16string(a.AttributeValue(63)), u"v63");
    // Indexes outside 0 to 63, above or below, give an empty string instead of failing.
    EXPECT_EQ(std::u16string(a.AttributeName(64)), u"");
    EXPECT_EQ(std::u16string(a.AttributeValue(-1)), u"");
    char16_t buffer[8] = {};
    // n64 is in the text but beyond the cap, so lookup by name misses it as well.
    EXPECT_FALSE(a.FindAttribute(u"n64", buffer, 7));
    EXPECT_TRUE(a.FindAttribute(u"n0", buffer, 7));
    EXPECT_EQ(std::u16string(buffer), u"v0");
}

TEST(MarkupCursor, FindAttributeCopiesAtMostCapacityUnits) {
    MarkupParser parser;
    ASSERT_TRUE(parser.ParseText(u"<a name=\"ok\" Name=\"other\" long=\"abcdef\" name=\"second\"/>"));
    MarkupCursor a = parser.Root();
    struct Case {
        const char16_t* name;
        size_t capacity;
        bool found;
        std::u16string buffer;  // all 8 units after the call; '#' = untouched
    } cases[] = {
        {u"name", 7, true, std::u16string(u"ok\0\0\0\0\0#", 8)},  // first of two, padded with NULs
        {u"Name", 7, true, std::u16string(u"other\0\0#", 8)},      // exact case
        {u"long", 6, true, u"abcdef##"},                          // as long as capacity: no terminator
        {u"long", 3, true, u"abc#####"},
        {u"missing", 7, false, u"########"},
        {u"nam", 7, false, u"########"},
    };
    for (const Case& c : cases) {
        char16_t buffer[8];
        // Every unit starts as '#', so the expected strings show exactly which units the call
        // wrote.
        std::fill(buffer, buffer + 8, u'#');
        EXPECT_EQ(a.FindAttribute(c.name, buffer, c.capacity), c.found) << sky::TextConv::ToUtf8(c.name);
        EXPECT_EQ(std::u16string(buffer, 8), c.buffer) << sky::TextConv::ToUtf8(c.name);
    }
}

TEST(MarkupCursor, InvalidCursorsAnswerNothing) {
    MarkupCursor none;
    EXPECT_FALSE(none.IsValid());
    EXPECT_EQ(std::u16string(none.ElementName()), u"");
    EXPECT_FALSE(none.FirstChild().IsValid());
    EXPECT_FALSE(none.NextSibling().IsValid());
    EXPECT_FALSE(none.HasChildren());
    EXPECT_EQ(none.AttributeCount(), 0);
    EXPECT_EQ(std::u16string(none.AttributeName(0)), u"");
    char16_t buffer[4] = {};
    EXPECT_FALSE(none.FindAttribute(u"x", buffer, 3));

    // A cursor kept across Clear() reads nothing instead of freed memory.
    MarkupParser parser;
    ASSERT_TRUE(parser.ParseText(u"<a x=\"1\"><b/></a>"));
    MarkupCursor b = parser.Root().FirstChild();
    parser.Clear();
    EXPECT_FALSE(b.IsValid());
    EXPECT_EQ(b.AttributeCount(), 0);
}

TEST(MarkupCursor, AttributesOfElementsWithContentAndChildren) {
    MarkupParser parser;
    // The content holds an entity and a quoted phrase that looks like a value; neither counts as
    // an attribute, and the child b behind it keeps its own single attribute.
    ASSERT_TRUE(parser.ParseText(u"<a x=\"1\">text &quot;q&quot; \"not an attribute\"<b y=\"2\">z</b></a>"));
    MarkupCursor a = parser.Root();
    EXPECT_EQ(a.AttributeCount(), 1);
    MarkupCursor b = a.FirstChild();
    EXPECT_EQ(std::u16string(b.ElementName()), u"b");
    EXPECT_EQ(b.AttributeCount(), 1);
    EXPECT_EQ(std::u16string(b.AttributeValue(0)), u"2");
}
