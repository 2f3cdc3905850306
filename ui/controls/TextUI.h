#pragma once
// Word-wrapped text that may hold up to eight clickable links (with inline markup); sends "link"
// with the link's number.
#include "ui/controls/LabelUI.h"

namespace sky {

class TextUI : public LabelUI {
public:
    static constexpr int kMaxLinks = 8;

    TextUI();
    static constexpr ControlKind<TextUI> kKind{u"Text"};
    static constexpr const char16_t* kClassName = u"TextUI";
    const char16_t* GetClassName() const override { return kClassName; }
    void* CastTo(const char16_t* kind) override;
    UINT GetInputFlags() const override;
    void HandleEvent(ControlEvent& event) override;
    SIZE MeasureSize(SIZE available) override;
    void PaintText(HDC dc) override;

    int GetLinkCount() const { return linkCount_; }
    RECT GetLinkRect(int index) const { return InRange(index) ? linkRects_[index] : RECT{0, 0, 0, 0}; }
    UIString GetLinkText(int index) const { return InRange(index) ? linkTexts_[index] : UIString(); }
    int GetHoverLink() const { return hoverLink_; }

private:
    bool InRange(int index) const { return index >= 0 && index < linkCount_; }
    // The link under point, or -1.
    int LinkAt(POINT point) const;

    int linkCount_ = 0;
    RECT linkRects_[kMaxLinks] = {};    // where the last paint drew each link piece
    UIString linkTexts_[kMaxLinks];     // the targets of those pieces
    int hoverLink_ = -1;
};

}  // namespace sky
