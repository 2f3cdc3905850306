#pragma once
// What a layout or a dialog says about a control for screen readers beyond what its class and text
// tell: a name, a role, whether it is the dialog's default button, and the checked state of a
// control that stands in for a check box drawn from several parts. A control holds one only when
// something was said (the layout attributes "accname", "accrole" and "accdefault", see
// skin/README.md).
#include "ui/core/UIString.h"

namespace sky {

class AccessibleInfo {
public:
    enum class Role { kFromClass, kPushButton, kCheckButton, kLink, kStaticText, kGraphic, kNone };
    enum class Checked { kUnknown, kNo, kYes };

    // Whether name is one of the layout attributes read here.
    static bool IsAttribute(const UIString& name);
    // An unknown role word leaves the role as it was: a skin written for a later version still loads.
    void SetAttribute(const UIString& name, const char16_t* value);

    UIString name;
    Role role = Role::kFromClass;
    bool isDefault = false;
    Checked checked = Checked::kUnknown;
};

}  // namespace sky
