#pragma once
// Makes many sub-folders of one folder quickly (a development cloud with tens of thousands of
// albums). Under Wine every new name in a folder costs a read of the whole folder (Wine looks for
// the name in any case first), so 30,000 CreateDirectoryW calls in one folder take minutes. Wine
// also starts Linux programs, so under Wine the folders are made by one `mkdir` run through
// `xargs`, in a second or two; elsewhere, and should that fail, by CreateDirectoryW.
#include <string>
#include <vector>

namespace skytest {

// Makes each of names inside folder, which exists; a name that exists already is fine. False when
// a folder could not be made.
bool MakeFolders(const std::wstring& folder, const std::vector<std::wstring>& names);

}  // namespace skytest
