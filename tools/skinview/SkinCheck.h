#pragma once
// skinview --check: builds every layout of the skin package (inside the plug-in) or of a skin
// folder with the layout builder's diagnostics on, and prints one line per problem,
// "file:line:column: message". Problems listed in a known-problems file (FILE: MESSAGE a line) are
// printed as known and do not count, but each listed one must still occur.
#include <string>

namespace sky {

class SkinCheck {
public:
    // folder: "" for the package of plugin. Returns the exit code: 0 clean, 1 problems, 2 unusable.
    static int Run(const std::wstring& folder, const std::wstring& plugin, const std::wstring& knownFile);
};

}  // namespace sky
