/*
 * Keeps a table of the attributes whose values begin with pixel lengths, with how many leading
 * numbers are lengths, and rewrites such a value at a display scale. Scale parses the numbers,
 * passes each through DisplayScale::Px and writes them back joined by commas. A style list goes to
 * ScaleList, which walks it item by item and sends each item back through Scale.
 */
#include "ui/core/LengthAttributes.h"

#include "ui/core/AttributeText.h"

#include <string>

namespace sky {

namespace {

struct LengthName {
    const char16_t* name;
    int count;
};

// Every attribute of the framework's controls that is measured in pixels. Image descriptions are
// not here: the image drawing scales their rectangles when it draws them.
constexpr LengthName kLengths[] = {
    {u"pos", 4},          {u"padding", 4},         {u"inset", 4},        {u"textpadding", 4},
    {u"itemtextpadding", 4}, {u"borderround", 2},  {u"itemsize", 2},     {u"thumbsize", 2},
    {u"width", 1},        {u"height", 1},          {u"minwidth", 1},     {u"minheight", 1},
    {u"maxwidth", 1},     {u"maxheight", 1},       {u"childpadding", 1}, {u"bordersize", 1},
    {u"sepwidth", 1},     {u"sepheight", 1},       {u"linesize", 1},
    {u"vscrollbarstyle", LengthAttributes::kNestedList},
    {u"hscrollbarstyle", LengthAttributes::kNestedList},
    {u"dropbox", LengthAttributes::kNestedList},
};

// The numbers joined by commas, the form every list attribute is read back from.
UIString Join(const int* values, int count) {
    std::u16string text;
    for (int i = 0; i < count; ++i) {
        if (i) text += u',';
        std::string digits = std::to_string(values[i]);
        text.append(digits.begin(), digits.end());
    }
    return UIString(text.c_str());
}

}  // namespace

int LengthAttributes::LengthCount(const char16_t* name) {
    // A null name, or one not in the table, holds no lengths.
    if (!name) return 0;
    UIString n(name);
    for (const LengthName& length : kLengths) {
        if (n == length.name) return length.count;
    }
    return 0;
}

bool LengthAttributes::Scale(const char16_t* name, const char16_t* value, const DisplayScale& scale,
                             UIString& out) {
    int count = LengthCount(name);
    // Checked before any parsing, so at the identity scale even a style list is left alone and the
    // caller keeps its own text.
    if (count == 0 || scale.IsIdentity() || !value) return false;
    if (count == kNestedList) {
        out = ScaleList(value, scale);
        return true;
    }
    // Zeroed first: any slot the parse leaves unwritten is scaled and written as 0, and out always
    // holds exactly count numbers.
    int numbers[4] = {0, 0, 0, 0};
    if (count == 1) numbers[0] = AttributeText::ToInt(value);
    else AttributeText::ParseNumbers(value, numbers, count);
    for (int i = 0; i < count; ++i) numbers[i] = scale.Px(numbers[i]);
    out = Join(numbers, count);
    return true;
}

UIString LengthAttributes::ScaleList(const char16_t* attributes, const DisplayScale& scale) {
    if (!attributes || scale.IsIdentity()) return UIString(attributes ? attributes : u"");
    std::u16string list;
    const char16_t* p = attributes;
    UIString name, value, scaled;
    while (AttributeText::NextAttribute(p, name, value)) {
        if (!list.empty()) list += u' ';
        list += name.c_str();
        list += u"=\"";
        // Items are rejoined as name="value" with one space between them, so the result can differ
        // from the input in spacing even where no value changed.
        list += Scale(name.c_str(), value.c_str(), scale, scaled) ? scaled.c_str() : value.c_str();
        list += u'"';
    }
    return UIString(list.c_str());
}

}  // namespace sky
