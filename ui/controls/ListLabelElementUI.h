#pragma once
// A list element showing one line of text in the owner's item style.
#include "ui/controls/ListElementUI.h"

namespace sky {

class ListLabelElementUI : public ListElementUI {
public:
    static constexpr ControlKind<ListLabelElementUI> kKind{u"ListLabelElement"};
    static constexpr const char16_t* kClassName = u"ListLabelElementUI";
    const char16_t* GetClassName() const override { return kClassName; }
    void* CastTo(const char16_t* kind) override;
    void HandleEvent(ControlEvent& event) override;
    SIZE MeasureSize(SIZE available) override;
    void PaintItemText(HDC dc, const RECT& rect) override;
};

}  // namespace sky
