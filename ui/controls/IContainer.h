/*
 * Pure interface over a container's ordered child list: lookup by index or control, reordering,
 * counting, adding, removing and clearing. kKind carries its name, the way control kinds are
 * matched in CastTo.
 */
#pragma once
// The child list of a container, as list-like controls see it.
#include "ui/controls/ControlKind.h"

namespace sky {

class ControlUI;

class IContainer {
public:
    static constexpr ControlKind<IContainer> kKind{u"IContainer"};

    virtual ~IContainer() = default;
    virtual ControlUI* ItemAt(int index) const = 0;
    virtual int IndexOf(ControlUI* control) const = 0;
    virtual bool MoveItem(ControlUI* control, int index) = 0;
    virtual int Count() const = 0;
    virtual bool Append(ControlUI* control) = 0;
    virtual bool Insert(ControlUI* control, int index) = 0;
    virtual bool Remove(ControlUI* control) = 0;
    virtual bool RemoveIndex(int index) = 0;
    virtual void Clear() = 0;
};

}  // namespace sky
