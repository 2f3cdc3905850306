#pragma once
// A 100 MiB picture uploaded through the plug-in's exports and dialogs to the development cloud
// (no rate limit), with input posted as a user would, against a plain CopyFileW of the same file
// into the same cloud folder. The upload is timed from the creation of the uploading dialog to the
// creation of the result dialog (a CBT hook sees both), and a UiGapProbe measures the longest time
// the UI thread went without handling a message in between: over the whole upload, and from the
// end of the uploading dialog's first paint (a WH_GETMESSAGE hook sees it), which separates the
// dialog's opening from the upload's own ticks.
namespace skybench {

class UploadBench {
public:
    // Prints lines and table rows; false when an upload did not arrive whole.
    static bool Run(int rounds);
};

}  // namespace skybench
