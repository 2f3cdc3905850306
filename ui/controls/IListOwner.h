#pragma once
// What a list element asks of the control that holds it (a combo or a list).
#include "ui/controls/ControlKind.h"
#include "ui/controls/ListItemStyle.h"
#include "ui/core/ControlEvent.h"

namespace sky {

class IListOwner {
public:
    static constexpr ControlKind<IListOwner> kKind{u"IListOwner"};

    virtual ~IListOwner() = default;
    virtual ListItemStyle* GetItemStyle() = 0;
    virtual int GetSelectedIndex() const = 0;
    virtual bool SelectIndex(int index, bool takeFocus) = 0;
    virtual void HandleItemEvent(ControlEvent& event) = 0;
};

}  // namespace sky
