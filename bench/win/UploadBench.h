#pragma once
// A 100 MiB picture uploaded through the plug-in's exports and dialogs to the development cloud
// (no rate limit), with input posted as a user would, against a plain CopyFileW of the same file
// into the same cloud folder. The upload is timed from the creation of the uploading dialog to the
// creation of the result dialog (a CBT hook sees both), and a UiGapProbe measures the longest time
// the UI thread went without handling a message in between: over the whole upload, and from the
// end of the uploading dialog's first paint (a WH_GETMESSAGE hook sees it), which separates the
// dialog's opening from the upload's own ticks. It also measures how late the plug-in notices the
// end of each transfer: from the uploaded file's last write (its write time, stamped by the file
// system as the development cloud writes the last chunk) to the first dialog the plug-in closes or
// opens after it (the CBT hook, on the same wall clock). The controller polls every 100 ms, so the
// aim is one poll interval. The UI thread's rows carry the display scale the program runs at.
namespace skybench {

class UploadBench {
public:
    // Prints lines and table rows; false when an upload did not arrive whole.
    static bool Run(int rounds);
};

}  // namespace skybench
