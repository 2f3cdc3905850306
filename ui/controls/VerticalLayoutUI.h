#pragma once
// Children stacked top to bottom (see LinearLayoutUI); "sepheight" gives the separator strip.
#include "ui/controls/LinearLayoutUI.h"

namespace sky {

class VerticalLayoutUI : public LinearLayoutUI {
public:
    VerticalLayoutUI() : LinearLayoutUI(true) {}
    static constexpr ControlKind<VerticalLayoutUI> kKind{u"VerticalLayout"};
    static constexpr const char16_t* kClassName = u"VerticalLayoutUI";
    const char16_t* GetClassName() const override { return kClassName; }
    void* CastTo(const char16_t* kind) override {
        return UIString(kKind.name) == kind ? this : LinearLayoutUI::CastTo(kind);
    }
};

}  // namespace sky
