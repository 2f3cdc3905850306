#pragma once
// The name under which a control class or a control interface answers CastTo. Each of them holds
// its own as a static constant kKind of type ControlKind<itself>; the type ties the name to the
// class, so that a typed cast (As<T>, ControlCast.h) cannot pick up the name a class inherits from
// its base and hand out a base object as a T.
namespace sky {

template <class T>
struct ControlKind {
    const char16_t* name;
};

}  // namespace sky
