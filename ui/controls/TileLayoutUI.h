#pragma once
// Children in a grid of equal columns, row by row; each row as high as its tallest child.
#include "ui/controls/ContainerUI.h"

namespace sky {

class TileLayoutUI : public ContainerUI {
public:
    static constexpr ControlKind<TileLayoutUI> kKind{u"TileLayout"};
    static constexpr const char16_t* kClassName = u"TileLayoutUI";
    const char16_t* GetClassName() const override { return kClassName; }
    void* CastTo(const char16_t* kind) override;
    void SetBounds(RECT rect) override;
    void SetAttribute(const char16_t* name, const char16_t* value) override;
    int GetColumns() const { return columns_; }
    SIZE GetItemSize() const { return itemSize_; }

private:
    SIZE itemSize_ = {0, 0};
    int columns_ = 1;
};

}  // namespace sky
