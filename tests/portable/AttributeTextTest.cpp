/*
 * Tests AttributeText, which reads numbers, number lists, colours, booleans and name="value" pairs
 * from skin text, and ImageSpec, which turns an image description and its modifier text into draw
 * records placed and clipped inside an item rectangle.
 */
#include "ui/core/AttributeText.h"
#include "ui/core/ImageSpec.h"

#include <gtest/gtest.h>

using sky::AttributeText;
using sky::ImageSpec;

TEST(AttributeText, NumbersListsAndColours) {
    int v[4] = {9, 9, 9, 9};
    AttributeText::ParseNumbers(u"138, 10, 270, 30", v, 4);
    EXPECT_EQ(v[0], 138);
    EXPECT_EQ(v[3], 30);
    AttributeText::ParseNumbers(u"-40,10,-10,30", v, 4);
    EXPECT_EQ(v[0], -40);
    EXPECT_EQ(v[2], -10);
    // The slots the short list does not reach are set to 0, not left at their earlier values.
    AttributeText::ParseNumbers(u"5", v, 4);  // a short list never reads past its end
    EXPECT_EQ(v[0], 5);
    EXPECT_EQ(v[1], 0);
    EXPECT_EQ(v[3], 0);
    EXPECT_EQ(AttributeText::ToInt(u"abc"), 0);
    EXPECT_EQ(AttributeText::ToInt(u" 12px"), 12);
    // Past the range of int the value is held at 2147483647.
    EXPECT_EQ(AttributeText::ToInt(u"99999999999"), 0x7FFFFFFF);

    EXPECT_EQ(AttributeText::ParseColor(u"#FF0093D1", false), 0xFF0093D1u);
    EXPECT_EQ(AttributeText::ParseColor(u"FF9EA5B8", true), 0xFF9EA5B8u);
    // Leading whitespace is skipped only when the second argument is true; the '#' is optional.
    EXPECT_EQ(AttributeText::ParseColor(u"\t #FF000001", true), 0xFF000001u);
    EXPECT_EQ(AttributeText::ParseColor(u" #FF000001", false), 0u);
    EXPECT_EQ(AttributeText::ParseColor(u"#FFFFFFFFFF", false), 0xFFFFFFFFu);  // saturates
    EXPECT_EQ(AttributeText::ParseColor(u"", false), 0u);
    EXPECT_TRUE(AttributeText::ToBool(u"true"));
    EXPECT_FALSE(AttributeText::ToBool(u"TRUE"));
    EXPECT_FALSE(AttributeText::ToBool(nullptr));
}

TEST(AttributeText, AttributeListItems) {
    // NextAttribute moves p along; after a pair it skips one space, so the second of two spaces
    // starts the next name, " c".
    const char16_t* p = u"a=\"1\" b=\"x y\"  c=\"3\"";
    sky::UIString name, value;
    ASSERT_TRUE(AttributeText::NextAttribute(p, name, value));
    EXPECT_EQ(name, u"a");
    ASSERT_TRUE(AttributeText::NextAttribute(p, name, value));
    EXPECT_EQ(value, u"x y");
    ASSERT_TRUE(AttributeText::NextAttribute(p, name, value));
    EXPECT_EQ(name, u" c");
    EXPECT_FALSE(AttributeText::NextAttribute(p, name, value));
}

TEST(ImageSpec, DescriptionsAndModifiers) {
    // Fields run left, top, right, bottom; dest offsets are added to the item's corner: 10 + 5 =
    // 15, 20 + 5 = 25, 10 + 500 = 510, clipped to 110, and 20 + 30 = 50.
    sky::IntRect item{10, 20, 110, 70};
    // Text with no key is the file name by itself; dest is the whole item and fade the default,
    // 255.
    auto one = ImageSpec::Parse(u"bkimage.png", nullptr, item);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].name, u"bkimage.png");
    EXPECT_EQ(one[0].dest.left, 10);
    EXPECT_EQ(one[0].fade, 255);

    auto full = ImageSpec::Parse(u"file='a.png' corner='0,28,0,68' mask='#FFFF00FF' fade='128' hole='true'",
                                 u"dest='5,5,500,30' source='1,2,3,4' xtiled='true'", item);
    ASSERT_EQ(full.size(), 1u);
    EXPECT_EQ(full[0].name, u"a.png");
    EXPECT_EQ(full[0].corner.top, 28);
    EXPECT_EQ(full[0].corner.bottom, 68);
    EXPECT_EQ(full[0].mask, 0xFFFF00FFu);
    EXPECT_EQ(full[0].fade, 128);
    EXPECT_TRUE(full[0].hole);
    EXPECT_TRUE(full[0].xtiled);
    EXPECT_EQ(full[0].dest.left, 15);
    EXPECT_EQ(full[0].dest.top, 25);
    EXPECT_EQ(full[0].dest.right, 110);  // clipped to the item
    EXPECT_EQ(full[0].dest.bottom, 50);
    EXPECT_EQ(full[0].source.bottom, 4);

    // Each file key starts another draw record.
    auto two = ImageSpec::Parse(u"file='a.png' file='b.png'", nullptr, item);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].name, u"a.png");
    EXPECT_EQ(two[1].name, u"b.png");
    auto resource = ImageSpec::Parse(u"res='101' restype='PNG'", nullptr, item);
    ASSERT_EQ(resource.size(), 1u);
    EXPECT_TRUE(resource[0].hasType);
    EXPECT_EQ(resource[0].type, u"PNG");

    // Malformed text stops the parse; what came before stays.
    auto broken = ImageSpec::Parse(u"file='a.png' fade='7", nullptr, item);
    EXPECT_EQ(broken.back().name, u"a.png");
    EXPECT_EQ(broken.back().fade, 255);
    // The empty file value is ignored, so the name stays the whole description text.
    auto empty = ImageSpec::Parse(u"file='' fade='9'", nullptr, item);
    EXPECT_EQ(empty.back().name, u"file='' fade='9'");  // an empty value is ignored
    EXPECT_EQ(empty.back().fade, 9);
}

// Sums past the range of int are held at its ends, then clipped to the item.
TEST(ImageSpec, DestinationFarOutIsHeldAtTheEndsOfInt) {
    struct Case {
        const char* what;
        sky::IntRect item;
        const char16_t* dest;
        sky::IntRect expected;
    } cases[] = {
        {"huge offset", {2147483000, 0, 2147483647, 10}, u"dest='1000,0,2147483647,10'",
         {2147483647, 0, 2147483647, 10}},
        {"huge negative offset", {-2147483000, -5, 0, 10}, u"dest='-2147483648,-2147483648,-1000,3'",
         {-2147483647 - 1, -2147483647 - 1, -2147483647 - 1, -2}},
        {"in range", {10, 20, 110, 70}, u"dest='-5,0,50,100'", {5, 20, 60, 70}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto draws = ImageSpec::Parse(u"a.png", c.dest, c.item);
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].dest.left, c.expected.left);
        EXPECT_EQ(draws[0].dest.top, c.expected.top);
        EXPECT_EQ(draws[0].dest.right, c.expected.right);
        EXPECT_EQ(draws[0].dest.bottom, c.expected.bottom);
    }
}
