#pragma once
// Which layout attributes hold lengths, and what their values read at a display scale. Layouts are
// written for 96 DPI; the layout builder passes every length it hands a control through here, so
// no control scales a layout number itself, and at 96 DPI the layout's own text goes through as it
// was written (the dialogs stay pixel for pixel what they are at 100%).
#include "ui/core/DisplayScale.h"
#include "ui/core/UIString.h"

namespace sky {

class LengthAttributes {
public:
    // A value that is itself a name="value" list (a scroll bar's style, a combo's drop box): its
    // own length items are scaled.
    static constexpr int kNestedList = -1;

    // How many numbers at the start of the value are lengths: 0 for an attribute without any,
    // kNestedList for an attribute list.
    static int LengthCount(const char16_t* name);

    // The value of attribute name at scale into out. False, with out untouched, when the
    // attribute holds no lengths or the scale is the identity: the caller uses the value as it is.
    static bool Scale(const char16_t* name, const char16_t* value, const DisplayScale& scale, UIString& out);

    // A name="value" list (a class's defaults) with each length item scaled; the list as it was at
    // the identity scale.
    static UIString ScaleList(const char16_t* attributes, const DisplayScale& scale);
};

}  // namespace sky
