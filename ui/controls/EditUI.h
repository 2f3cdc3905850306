#pragma once
// A single-line text entry: painted as a label while it does not have the keyboard focus, and
// edited in a native edit window (EditWnd) placed over its text area while it does.
#include "ui/controls/LabelUI.h"

namespace sky {

class EditWnd;

class EditUI : public LabelUI {
public:
    static constexpr char16_t kPasswordChar = 0x25CF;

    EditUI();
    ~EditUI() override;

    static constexpr ControlKind<EditUI> kKind{u"Edit"};
    static constexpr const char16_t* kClassName = u"EditUI";
    const char16_t* GetClassName() const override { return kClassName; }
    void* CastTo(const char16_t* kind) override;
    UINT GetInputFlags() const override {
        if (!IsEnabled()) return kInputNone;
        return kInputTabStop | kInputSetCursor;
    }
    void SetEnabled(bool enabled) override;
    void SetText(const UIString& text) override;
    void SetBounds(RECT rect) override;
    // An open native window takes the font made for the new scale (its text and caret stay); its
    // place follows at the next layout.
    void ApplyScale(const DisplayScale& scale) override;
    void SetVisible(bool visible) override;
    void SetParentVisible(bool visible) override;
    SIZE MeasureSize(SIZE available) override;
    void SetAttribute(const char16_t* name, const char16_t* value) override;
    void HandleEvent(ControlEvent& event) override;
    void PaintStateImage(HDC dc) override;
    void PaintText(HDC dc) override;

    void SetMaxChar(int count);
    int GetMaxChar() const { return maxChar_; }
    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const { return readOnly_; }
    void SetPassword(bool password);
    bool IsPassword() const { return password_; }
    void SetPasswordChar(char16_t c) { passwordChar_ = c; }
    char16_t GetPasswordChar() const { return passwordChar_; }
    void SetNativeBkColor(DWORD color) { nativeBkColor_ = color; }
    DWORD GetNativeBkColor() const { return nativeBkColor_; }
    EditWnd* GetEditWnd() const { return editWnd_; }

private:
    friend class EditWnd;
    enum State : UINT { kFocused = 1, kDisabled = 4, kHot = 8 };

    void OpenEditWnd();
    // The native window just closed, or changed the text.
    void EditWndGone() { editWnd_ = nullptr; }
    void StoreNativeText(const UIString& text) { text_ = text; }

    EditWnd* editWnd_ = nullptr;  // owns itself; lives while its window does
    int maxChar_ = 255;
    bool readOnly_ = false;
    bool password_ = false;
    char16_t passwordChar_ = kPasswordChar;
    UINT editState_ = 0;
    UIString normalImage_, hotImage_, focusedImage_, disabledImage_;
    DWORD nativeBkColor_ = 0xFFFFFFFF;  // all ones: the platform's own colours
};

}  // namespace sky
