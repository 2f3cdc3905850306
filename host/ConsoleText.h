#pragma once
// Lines on standard output in UTF-8, whatever the console's code page: the walk-through's report
// names albums and paths in Chinese, and it is read through a pipe or a terminal of the system
// running Wine.
#include <string>

namespace pixhost {

class ConsoleText {
public:
    static void Line(const std::wstring& text);
};

}  // namespace pixhost
