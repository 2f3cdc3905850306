#pragma once
// Children placed left to right (see LinearLayoutUI); "sepwidth" gives the separator strip.
#include "ui/controls/LinearLayoutUI.h"

namespace sky {

class HorizontalLayoutUI : public LinearLayoutUI {
public:
    HorizontalLayoutUI() : LinearLayoutUI(false) {}
    static constexpr ControlKind<HorizontalLayoutUI> kKind{u"HorizontalLayout"};
    static constexpr const char16_t* kClassName = u"HorizontalLayoutUI";
    const char16_t* GetClassName() const override { return kClassName; }
    void* CastTo(const char16_t* kind) override {
        return UIString(kKind.name) == kind ? this : LinearLayoutUI::CastTo(kind);
    }
};

}  // namespace sky
