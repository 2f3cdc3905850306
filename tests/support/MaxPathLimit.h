#pragma once
// Windows as a plug-in meets it by default: the file functions refuse a path of MAX_PATH characters
// or more (CreateDirectoryW from MAX_PATH - 12 on) unless it has the extended form "\\?\...". Wine
// takes paths of any length, so a test that must meet the limit puts it into the modules it names:
// their imports of the file functions point at checks that refuse such a path with
// ERROR_FILENAME_EXCED_RANGE and hand every other call on, for as long as the limit lives.
#include "support/ImportPatch.h"

#include <initializer_list>
#include <memory>
#include <vector>

#include <windows.h>

namespace skytest {

class MaxPathLimit {
public:
    explicit MaxPathLimit(std::initializer_list<HMODULE> modules);
    MaxPathLimit(const MaxPathLimit&) = delete;
    MaxPathLimit& operator=(const MaxPathLimit&) = delete;

    // Whether every module's CreateFileW goes through the check (each of ours imports it).
    bool Active() const { return active_; }
    // How many calls were refused since the limit was put in place.
    static long Refused();

private:
    std::vector<std::unique_ptr<ImportPatch>> patches_;  // owned; each puts its slot back when deleted
    bool active_ = true;
};

}  // namespace skytest
