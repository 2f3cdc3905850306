/*
 * Reads image description strings into a list of ImageDraw entries. Parse starts one entry with
 * the whole description as its name and the item as its destination. It then runs ParsePairs over
 * the description at the given scale and over the modifier unscaled. Both calls edit that same
 * entry, and ParsePairs pushes a copy of it whenever a new image name begins. The last entry is
 * pushed unconditionally, so the result is never empty.
 */
#include "ui/core/ImageSpec.h"

#include "ui/core/AttributeText.h"
#include "ui/core/DisplayScale.h"

#include <climits>

namespace sky {

namespace {
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// base + offset, held at the ends of int: a layout may give any number, and the item may lie far out.
int Offset(int base, int offset) {
    // Summed in 64 bits first: item.left 2,000,000,000 plus an offset of 500,000,000 gives INT_MAX
    // rather than a wrapped negative.
    long long sum = static_cast<long long>(base) + offset;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

// A description's number at scale. A layout may give any number: beyond what any window can hold
// it is held first, so the scaled value still fits an int.
int Scaled(const DisplayScale& scale, int value) {
    // At identity the value passes through unclamped; otherwise it is held to plus or minus limit
    // before Px multiplies it.
    if (scale.IsIdentity()) return value;
    const int limit = INT_MAX / (DisplayScale::kMaxDpi / DisplayScale::kBaseDpi + 1);
    return scale.Px(value < -limit ? -limit : value > limit ? limit : value);
}

IntRect ReadRect(const UIString& value, const DisplayScale& scale) {
    int n[4];
    AttributeText::ParseNumbers(value.c_str(), n, 4);
    return IntRect{Scaled(scale, n[0]), Scaled(scale, n[1]), Scaled(scale, n[2]), Scaled(scale, n[3])};
}

// Reads the key='value' pairs of one string into state, appending finished images to out; its
// numbers are taken at scale.
void ParsePairs(const char16_t* text, const IntRect& item, const DisplayScale& scale, ImageDraw& state,
                std::vector<ImageDraw>& out) {
    if (!text) return;
    // Counted per call: a modifier starts again at zero, so a file in it replaces the
    // description's last name instead of adding an image.
    int counted = 0;  // "file" and "restype" pairs seen in this string
    const char16_t* p = text;
    UIString key, value;
    while (*p) {
        while (IsBlank(*p)) ++p;
        const char16_t* keyStart = p;
        while (*p && *p != u'=' && !IsBlank(*p)) ++p;
        key.Assign(keyStart, static_cast<size_t>(p - keyStart));
        while (IsBlank(*p)) ++p;
        // A pair that is not key='value' ends the reading, and pairs already read stay applied. A
        // bare "logo.png" stops here and keeps the name Parse gave it.
        if (*p != u'=') return;
        ++p;
        while (IsBlank(*p)) ++p;
        if (*p != u'\'') return;
        const char16_t* valueStart = ++p;
        while (*p && *p != u'\'') ++p;
        if (*p != u'\'') return;
        value.Assign(valueStart, static_cast<size_t>(p - valueStart));
        ++p;
        // Empty values change nothing. A naming pair after a counted one closes the image built so
        // far. "file='a.png' file='b.png'" pushes a.png and goes on with b.png, which keeps
        // a.png's dest, corner and other settings. res does not count, so "res='101'
        // restype='PNG'" stays one image.
        if (!value.IsEmpty()) {
            bool names = key == u"file" || key == u"res" || key == u"restype";
            if (names && counted > 0) out.push_back(state);
            if (key == u"file" || key == u"res") {
                state.name = value;
                if (key == u"file") ++counted;
            } else if (key == u"restype") {
                state.type = value;
                state.hasType = true;
                ++counted;
            } else if (key == u"dest") {
                // Offsets from the item's top-left, and only right and bottom are held to the
                // item: item {10,20,110,220} with dest '0,0,200,50' gives {10,20,110,70}.
                IntRect d = ReadRect(value, scale);
                state.dest.left = Offset(item.left, d.left);
                state.dest.top = Offset(item.top, d.top);
                state.dest.right = Offset(item.left, d.right);
                state.dest.bottom = Offset(item.top, d.bottom);
                if (state.dest.right > item.right) state.dest.right = item.right;
                if (state.dest.bottom > item.bottom) state.dest.bottom = item.bottom;
            } else if (key == u"source") {
                state.source = ReadRect(value, scale);
            } else if (key == u"corner") {
                state.corner = ReadRect(value, scale);
            } else if (key == u"mask") {
                state.mask = AttributeText::ParseColor(value.c_str(), false);
            } else if (key == u"fade") {
                state.fade = AttributeText::ToInt(value.c_str());
            } else if (key == u"hole") {
                state.hole = AttributeText::ToBool(value.c_str());
            } else if (key == u"xtiled") {
                state.xtiled = AttributeText::ToBool(value.c_str());
            } else if (key == u"ytiled") {
                state.ytiled = AttributeText::ToBool(value.c_str());
            }
        }
        // Only a plain space may follow the closing quote; a tab, newline or any other character
        // ends the reading.
        if (*p && *p != u' ') return;
    }
}
}  // namespace

std::vector<ImageDraw> ImageSpec::Parse(const char16_t* description, const char16_t* modifier, const IntRect& item) {
    return Parse(description, modifier, item, DisplayScale());
}

std::vector<ImageDraw> ImageSpec::Parse(const char16_t* description, const char16_t* modifier, const IntRect& item,
                                        const DisplayScale& scale) {
    std::vector<ImageDraw> out;
    ImageDraw state;
    state.name = description ? description : u"";
    state.dest = item;
    ParsePairs(description, item, scale, state, out);
    ParsePairs(modifier, item, DisplayScale(), state, out);
    out.push_back(state);
    return out;
}

}  // namespace sky
