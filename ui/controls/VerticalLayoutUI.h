#pragma once
// Children stacked top to bottom (see LinearLayoutUI); "sepheight" gives the separator strip.
#include "ui/controls/LinearLayoutUI.h"

namespace sky {

class VerticalLayoutUI : public LinearLayoutUI {
public:
    VerticalLayoutUI() : LinearLayoutUI(true) {}
    const char16_t* GetClassName() const override { return u"VerticalLayoutUI"; }
    void* CastTo(const char16_t* kind) override {
        return UIString(u"VerticalLayout") == kind ? this : LinearLayoutUI::CastTo(kind);
    }
};

}  // namespace sky
