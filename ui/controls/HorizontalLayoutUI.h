#pragma once
// Children placed left to right (see LinearLayoutUI); "sepwidth" gives the separator strip.
#include "ui/controls/LinearLayoutUI.h"

namespace sky {

class HorizontalLayoutUI : public LinearLayoutUI {
public:
    HorizontalLayoutUI() : LinearLayoutUI(false) {}
    const char16_t* GetClassName() const override { return u"HorizontalLayoutUI"; }
    void* CastTo(const char16_t* kind) override {
        return UIString(u"HorizontalLayout") == kind ? this : LinearLayoutUI::CastTo(kind);
    }
};

}  // namespace sky
