/*
 * Reads the accessibility layout attributes into the info. The name is stored as given, the
 * default flag is parsed as a boolean, and the role is looked up in a fixed table of words.
 */
#include "ui/core/AccessibleInfo.h"

#include "ui/core/AttributeText.h"

namespace sky {

namespace {
struct RoleWord {
    const char16_t* word;
    AccessibleInfo::Role role;
};
// The role words a layout may use, each matched exactly against the attribute value.
constexpr RoleWord kRoles[] = {
    {u"pushbutton", AccessibleInfo::Role::kPushButton}, {u"checkbutton", AccessibleInfo::Role::kCheckButton},
    {u"link", AccessibleInfo::Role::kLink},             {u"statictext", AccessibleInfo::Role::kStaticText},
    {u"graphic", AccessibleInfo::Role::kGraphic},       {u"none", AccessibleInfo::Role::kNone},
};
}  // namespace

bool AccessibleInfo::IsAttribute(const UIString& name) {
    return name == u"accname" || name == u"accrole" || name == u"accdefault";
}

void AccessibleInfo::SetAttribute(const UIString& name, const char16_t* value) {
    if (name == u"accname") {
        // A null value gives an empty name.
        this->name = value ? value : u"";
    } else if (name == u"accdefault") {
        isDefault = AttributeText::ToBool(value);
    } else if (name == u"accrole") {
        UIString word(value ? value : u"");
        for (const RoleWord& r : kRoles) {
            // The loop does not stop at a match; a word that matches no entry leaves role
            // unchanged.
            if (word == r.word) role = r.role;
        }
    }
}

}  // namespace sky
