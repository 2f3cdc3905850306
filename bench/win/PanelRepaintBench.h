#pragma once
// A full repaint of the open upload panel (its whole client area invalidated and painted through
// the window manager) against one BitBlt of the same area from a prepared bitmap.
namespace skybench {

class PanelRepaintBench {
public:
    // Prints a line and a table row; false when the panel could not be opened.
    static bool Run(int rounds);
};

}  // namespace skybench
