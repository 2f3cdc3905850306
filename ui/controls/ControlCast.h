#pragma once
// Typed questions about a control's kind, so that no caller casts what CastTo answers or compares
// class names: As<T> for "is it a T, or does it implement the interface T", IsExactly<T> for "is it
// a T itself, not a class derived from it".
#include "ui/controls/ControlKind.h"
#include "ui/controls/ControlUI.h"
#include "ui/core/UIString.h"

#include <type_traits>

namespace sky {

// The control as a T (a control class or an interface it implements), or none; none for none.
template <class T>
T* As(ControlUI* control) {
    static_assert(std::is_same_v<std::remove_cv_t<decltype(T::kKind)>, ControlKind<T>>,
                  "T must declare its own kKind: a class that answers no kind of its own has no typed cast");
    return control ? static_cast<T*>(control->CastTo(T::kKind.name)) : nullptr;
}

// Whether the control's class is T itself: a plain label, say, and none of the controls that build
// on the label.
template <class T>
bool IsExactly(const ControlUI* control) {
    static_assert(std::is_same_v<std::remove_cv_t<decltype(T::kKind)>, ControlKind<T>>,
                  "T must declare its own kKind and kClassName");
    return control && UIString(control->GetClassName()) == T::kClassName;
}

}  // namespace sky
