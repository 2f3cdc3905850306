#pragma once
// Image description strings such as "file='bkimage.png' corner='0,28,0,68'" or a bare
// "logoimage.png": which images to draw, where, and how. One description may name several images;
// they are drawn in order.
#include "ui/core/UIString.h"

#include <cstdint>
#include <vector>

namespace sky {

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
    IntRect dest;           // absolute, inside the item rectangle
    IntRect source;         // all zero: the whole bitmap
    IntRect corner;
    uint32_t mask = 0;
    int fade = 255;
    bool hole = false;
    bool xtiled = false;
    bool ytiled = false;
};

class ImageSpec {
public:
    // The images that description, then modifier (either may be none), ask to be drawn into item.
    static std::vector<ImageDraw> Parse(const char16_t* description, const char16_t* modifier, const IntRect& item);
};

}  // namespace sky
