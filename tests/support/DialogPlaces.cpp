/*
 * Saves a capture of the dialog as a picture named dialog-<state>, and does nothing for a null
 * window.
 */
#include "support/DialogPlaces.h"

#include "support/UiTest.h"

namespace skytest {

void SaveDialogPicture(HWND dialog, const std::string& state) {
    if (dialog) SavePicture(Capture(dialog), "dialog-" + state);
}

}  // namespace skytest
