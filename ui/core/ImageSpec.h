#pragma once
// Image description strings such as "file='bkimage.png' corner='0,28,0,68'" or a bare
// "logoimage.png": which images to draw, where, and how. One description may name several images;
// they are drawn in order.
//
// A description's numbers (dest, source, corner) are pixels of the 96-DPI layout and of the 1x
// image; at a display scale each goes through DisplayScale::Px, onto the window's pixels and the
// image drawn for that scale (as large as the 1x image times the scale, by the same rounding).
// A modifier is made by a control from its bounds on screen, so its numbers are the window's own
// pixels and are taken as they are.
#include "ui/core/UIString.h"

#include <cstdint>
#include <vector>

namespace sky {

class DisplayScale;

struct IntRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool IsZero() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

struct ImageDraw {
    UIString name;
    UIString type;          // resource type; empty for skin files
    bool hasType = false;
    IntRect dest;           // absolute, inside the item rectangle (window pixels)
    IntRect source;         // all zero: the whole bitmap; else pixels of the scale's bitmap
    IntRect corner;         // pixels of the window and of the scale's bitmap alike
    uint32_t mask = 0;
    int fade = 255;
    bool hole = false;
    bool xtiled = false;
    bool ytiled = false;
};

class ImageSpec {
public:
    // The images that description, then modifier (either may be none), ask to be drawn into item,
    // at 96 DPI or at scale. item is in window pixels.
    static std::vector<ImageDraw> Parse(const char16_t* description, const char16_t* modifier, const IntRect& item);
    static std::vector<ImageDraw> Parse(const char16_t* description, const char16_t* modifier, const IntRect& item,
                                        const DisplayScale& scale);
};

}  // namespace sky
