#pragma once
// The images a skin may carry for larger display scales, and which one a scale draws from. A skin
// image "name.png" is the 1x image; "name@1.5x.png" and "name@2x.png" are the same picture drawn
// for 144 and 192 DPI, each as large as the 1x image times its scale (rounded the way
// DisplayScale::Px rounds).
#include "ui/core/DisplayScale.h"
#include "ui/core/UIString.h"

namespace sky {

class ImageVariants {
public:
    static constexpr int kCount = 3;
    // The DPI each variant is drawn for, smallest first; the first is the 1x image.
    static constexpr int kDpi[kCount] = {96, 144, 192};

    // The file name of name's variant for dpi (one of kDpi): "bkimage.png" at 144 gives
    // "bkimage@1.5x.png", and a name without extension gets the suffix at its end. At 96 the
    // name itself.
    static UIString FileName(const char16_t* name, int dpi);

    // The variants to try for scale, best first, written to order (kCount entries): the smallest
    // whose DPI is at least the scale's, then the larger ones, then the smaller ones from the
    // largest down. Drawing from the first that exists loses the least detail: a larger image
    // is resampled down, and only when none is large enough is one resampled up.
    static void Order(const DisplayScale& scale, int (&order)[kCount]);
};

}  // namespace sky
