#pragma once
// Each of the five dialogs, opened as the workflow opens it (CreateWnd, the set-up the sequencer
// does, PrepareToShow) and painted once, against a bare window of the same size that blits one
// prepared bitmap. The cloud controller of this program is signed in to the development cloud.
namespace skybench {

class DialogOpenBench {
public:
    // Prints a line and a table row per dialog; false when a dialog could not be opened.
    static bool Run(int rounds);
};

}  // namespace skybench
