#pragma once
// One problem found in a skin layout, where it is, and who hears of it. A layout checker and the
// layout builder (when asked) report through ILayoutDiagnostics; nothing in the running program
// listens, so a skin author learns of a mistake from the checker instead of a blank dialog.
#include <cstdint>
#include <string>

namespace sky {

struct LayoutProblem {
    std::u16string file;     // the layout's skin file name (or what stood for it)
    uint32_t line = 0;       // from 1; 0 when the problem has no place in the text
    uint32_t column = 0;     // from 1, in characters
    std::u16string message;

    // "file:line:column: message", or "file: message" without a place.
    std::u16string Text() const;
};

class ILayoutDiagnostics {
public:
    virtual ~ILayoutDiagnostics() = default;
    virtual void Report(const LayoutProblem& problem) = 0;
};

}  // namespace sky
