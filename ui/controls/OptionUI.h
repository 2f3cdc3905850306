#pragma once
// A button with a selected state. Options that share a group name in one window exclude each
// other; an option without a group toggles. Sends "click" and "selectchanged".
#include "ui/controls/ButtonUI.h"

namespace sky {

class OptionUI : public ButtonUI {
public:
    OptionUI() = default;
    ~OptionUI() override;
    static constexpr ControlKind<OptionUI> kKind{u"Option"};
    static constexpr const char16_t* kClassName = u"OptionUI";
    const char16_t* GetClassName() const override { return kClassName; }
    void* CastTo(const char16_t* kind) override;
    void Attach(WindowManager* manager, ControlUI* parent, bool initialize) override;
    bool Trigger() override;
    void SetEnabled(bool enabled) override;
    void SetAttribute(const char16_t* name, const char16_t* value) override;
    void PaintStateImage(HDC dc) override;
    void PaintText(HDC dc) override;

    bool IsSelected() const { return selected_; }
    void SetSelected(bool selected);
    const UIString& GetGroup() const { return group_; }
    void SetGroup(const UIString& group);
    const UIString& GetSelectedImage() const { return selectedImage_; }
    void SetSelectedImage(const UIString& image) { StoreAndInvalidate(selectedImage_, image); }
    const UIString& GetForeImage() const { return foreImage_; }
    void SetForeImage(const UIString& image) { StoreAndInvalidate(foreImage_, image); }
    void SetSelectedTextColor(DWORD color) { selectedTextColor_ = color; }

private:
    void JoinGroup(WindowManager* manager);
    void LeaveGroup();

    bool selected_ = false;
    UIString group_;
    DWORD selectedTextColor_ = 0;
    UIString selectedImage_;
    UIString foreImage_;
    // The window whose option group holds this option (not owned); the option leaves it there even
    // when it has been attached to another window since.
    WindowManager* groupManager_ = nullptr;
};

}  // namespace sky
