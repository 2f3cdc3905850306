#pragma once
// Pages of which one is shown at a time.
#include "ui/controls/ContainerUI.h"

namespace sky {

class TabLayoutUI : public ContainerUI {
public:
    static constexpr ControlKind<TabLayoutUI> kKind{u"TabLayout"};
    static constexpr const char16_t* kClassName = u"TabLayoutUI";
    const char16_t* GetClassName() const override { return kClassName; }
    void* CastTo(const char16_t* kind) override;
    void SetBounds(RECT rect) override;
    void SetAttribute(const char16_t* name, const char16_t* value) override;
    // The first visible page becomes the selected one, every later page is hidden. Append comes
    // here too (through ContainerUI::Append), so the rule runs once for each page.
    bool Insert(ControlUI* control, int index) override;
    bool Remove(ControlUI* control) override;
    void Clear() override;

    int GetSelectedIndex() const { return selectedIndex_; }
    bool SelectPage(int index);

private:
    int selectedIndex_ = -1;
};

}  // namespace sky
