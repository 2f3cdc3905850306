#pragma once
// Set-up shared by the tests that open the workflow's dialogs inside the test program.
#include <string>

namespace skytest {

// Makes the skin package inside the built skyrell_cloud.dll the skin of this process (the module
// stays loaded: the package is read in place).
bool UseShippedSkin();
// Starts the cloud controller on data and signs in as the development cloud's demo user.
bool StartSignedIn(const std::wstring& data);

}  // namespace skytest
