#pragma once
// The plug-in between the host's calls. A host does more than call Init, Upload and UnInit in
// order: it may call UnInit (from a timer, at the session's end) or Upload again while an Upload
// runs, or end its message loop while a dialog is open. Whatever it does, nothing that is on the
// stack is freed, no second workflow starts over the first, and every Upload returns promptly.
#include <cstdint>
#include <string>

namespace sky {

class PluginLifetime {
public:
    static int32_t Init(int32_t hostValue, const std::u16string& dataFolder);
    // While an Upload runs: ends its workflow and leaves the rest to it (the controller and the
    // sequencer go when it returns). Otherwise shuts everything down at once.
    static int32_t UnInit();
    // Returns once the whole chain of dialogs has ended; 0 at once when one is already running.
    static int32_t Upload(const std::u16string& picturePath);

    // Ends the running workflow as a cancel would: no further dialog opens, the requests are
    // dropped, and the open dialogs close from the message loop (never under a frame of theirs).
    static void EndWorkflow();
    // The message loop's turn to close the dialogs after EndWorkflow.
    static void CloseDialogsNow();
    static bool Uploading() { return uploading_; }

private:
    static void ShutDownNow();

    static inline bool uploading_ = false;       // an Upload call is on the stack
    static inline bool unInitPending_ = false;   // UnInit came while it was
};

}  // namespace sky
