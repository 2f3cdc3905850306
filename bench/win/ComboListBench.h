#pragma once
// The upload panel's album drop-down with 30,000 albums against the same drop-down with 3,000, in
// one run: two real panels, each filled from the development cloud through its own album listing.
// Timed as the user meets it: a click on the box to the end of the open list's first paint; a key
// in the open list (Down, PageDown, End, Home) to the end of its repaint; a wheel notch and a click
// on the scroll bar's track to the end of the repaint; Return to the list gone and the panel
// repainted. A ratio near 1 means the cost does not grow with the number of albums. Also prints the
// memory an album costs (the growth of the process's private bytes while 27,000 albums are added).
#include <string>

namespace skybench {

class ComboListBench {
public:
    // Prints lines and table rows; false when a panel or its list could not be opened. The albums
    // are made as folders in albumRoot, the cloud's album root of the signed-in controller.
    static bool Run(int rounds, const std::wstring& albumRoot);
};

}  // namespace skybench
