#include "ui/core/LengthAttributes.h"

#include <gtest/gtest.h>

#include <string>

using sky::DisplayScale;
using sky::LengthAttributes;
using sky::UIString;

namespace {
std::u16string Scaled(const char16_t* name, const char16_t* value, int dpi) {
    UIString out(u"untouched");
    if (!LengthAttributes::Scale(name, value, DisplayScale(dpi), out)) return u"(as written)";
    return out.c_str();
}
}  // namespace

// Which attributes are lengths and what they read at each step; everything else is left as written.
TEST(LengthAttributes, LengthsScaleByTheRuleAndNothingElseChanges) {
    struct Case {
        const char16_t* name;
        const char16_t* value;
        int dpi;
        const char16_t* expected;
    } cases[] = {
        {u"pos", u"82,3,274,27", 192, u"164,6,548,54"},
        {u"pos", u"82,3,274,27", 120, u"103,4,343,34"},   // 102.5 rounds up, 3.75 to 4
        {u"pos", u"82,3,274,27", 144, u"123,5,411,41"},   // 4.5 rounds away from zero
        {u"pos", u"-10,0,5,5", 144, u"-15,0,8,8"},         // a negative offset keeps its size
        {u"inset", u"4,0,4,0", 144, u"6,0,6,0"},
        {u"padding", u"1,1", 192, u"2,2,0,0"},             // missing numbers read as 0, as the control reads them
        {u"textpadding", u"2,0,20,0", 120, u"3,0,25,0"},
        {u"itemtextpadding", u"2,0,0,0", 192, u"4,0,0,0"},
        {u"width", u"280", 120, u"350"},
        {u"height", u"61", 144, u"92"},                    // 91.5
        {u"childpadding", u"5", 192, u"10"},
        {u"bordersize", u"1", 144, u"2"},
        {u"bordersize", u"1", 120, u"1"},
        {u"minwidth", u"7", 192, u"14"},
        {u"maxheight", u"9", 120, u"11"},
        {u"borderround", u"3,3", 192, u"6,6"},
        {u"thumbsize", u"10,20", 144, u"15,30"},
        {u"pos", u"82,3,274,27", 96, u"(as written)"},     // 100%: the layout's own text
        {u"text", u"12", 192, u"(as written)"},
        {u"font", u"3", 192, u"(as written)"},
        {u"bkimage", u"file='a.png' corner='0,28,0,68'", 192, u"(as written)"},
        {u"relativepos", u"50,50,0,0", 192, u"(as written)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Scaled(c.name, c.value, c.dpi), c.expected)
            << std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name)) << " at " << c.dpi;
    }
}

// Attribute lists (a class's defaults, a scroll bar's style, a combo's drop box) scale item by item
// and keep every other item as written.
TEST(LengthAttributes, ListsScaleTheirLengthItems) {
    EXPECT_EQ(std::u16string(LengthAttributes::ScaleList(u"focusbordercolor=\"#FF0093D1\" bordersize=\"1\"",
                                                         DisplayScale(192)).c_str()),
              u"focusbordercolor=\"#FF0093D1\" bordersize=\"2\"");
    EXPECT_EQ(std::u16string(LengthAttributes::ScaleList(u"width=\"16\" bknormalimage=\"file='b.png'\"",
                                                         DisplayScale(144)).c_str()),
              u"width=\"24\" bknormalimage=\"file='b.png'\"");
    // After two blanks the next name starts with a blank, which no control knows: it stays as is.
    const char16_t* asWritten = u"inset=\"2,2\"  width=\"3\"";
    EXPECT_EQ(std::u16string(LengthAttributes::ScaleList(asWritten, DisplayScale()).c_str()), asWritten);
    EXPECT_EQ(std::u16string(LengthAttributes::ScaleList(asWritten, DisplayScale(192)).c_str()),
              u"inset=\"4,4,0,0\"  width=\"3\"");
    UIString nested;
    ASSERT_TRUE(LengthAttributes::Scale(u"vscrollbarstyle", u"width=\"10\" linesize=\"8\"", DisplayScale(192), nested));
    EXPECT_EQ(std::u16string(nested.c_str()), u"width=\"20\" linesize=\"16\"");
}
