/*
 * Names the scale variants of a skin image and ranks which ones to try for a display scale.
 */
#include "ui/core/ImageVariants.h"

namespace sky {

UIString ImageVariants::FileName(const char16_t* name, int dpi) {
    UIString base(name);
    if (dpi == kDpi[0]) return base;
    const char16_t* suffix = dpi == 144 ? u"@1.5x" : dpi == 192 ? u"@2x" : nullptr;
    if (!suffix) return base;
    // The extension starts at the last dot after the last folder separator.
    size_t dot = base.Length();
    for (size_t i = base.Length(); i > 0; --i) {
        char16_t c = base.At(i - 1);
        if (c == u'/' || c == u'\\') break;
        if (c == u'.') {
            dot = i - 1;
            break;
        }
    }
    UIString out(base.c_str(), dot);
    out += suffix;
    out += base.c_str() + dot;
    return out;
}

// Each DPI lands in exactly one of the two passes, so all kCount slots are filled: at 120 DPI the
// order is 144, 192, 96; at 200 it is 192, 144, 96.
void ImageVariants::Order(const DisplayScale& scale, int (&order)[kCount]) {
    int n = 0;
    for (int dpi : kDpi) {
        if (dpi >= scale.Dpi()) order[n++] = dpi;
    }
    for (int i = kCount - 1; i >= 0; --i) {
        if (kDpi[i] < scale.Dpi()) order[n++] = kDpi[i];
    }
}

}  // namespace sky
