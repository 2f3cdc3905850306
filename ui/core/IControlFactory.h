#pragma once
// Makes controls for layout elements the builder does not know itself.
namespace sky {

class ControlUI;

class IControlFactory {
public:
    virtual ~IControlFactory() = default;
    virtual ControlUI* MakeControl(const char16_t* elementName) = 0;
};

}  // namespace sky
