#include "plugin/PluginLifetime.h"

#include "base/Assert.h"
#include "base/CallbackGuard.h"
#include "plugin/CloudController.h"
#include "plugin/DialogSequencer.h"
#include "ui/core/SharedPools.h"
#include "ui/core/WndX.h"

namespace sky {

namespace {

// A callback that failed (out of memory, mostly) leaves its dialog in an unknown state: the
// workflow ends as a cancel would, so that Upload returns and nothing half-built stays up.
void OnCallbackFailed() {
    if (PluginLifetime::Uploading()) PluginLifetime::EndWorkflow();
}

}  // namespace

int32_t PluginLifetime::Init(int32_t hostValue, const std::u16string& dataFolder) {
    CallbackGuard::SetFailureHandler(&OnCallbackFailed);
    GetCloudController()->Startup(hostValue, dataFolder);
    // Skin images, fonts and layouts made by one dialog serve every later dialog until UnInit.
    SharedPools::Keep(true);
    return 0;
}

int32_t PluginLifetime::UnInit() {
    if (uploading_) {
        unInitPending_ = true;
        EndWorkflow();
        return 0;
    }
    ShutDownNow();
    return 0;
}

int32_t PluginLifetime::Upload(const std::u16string& picturePath) {
    // A second window or an accelerator of the host: the running workflow stays as it is.
    if (uploading_) return 0;
    CallbackGuard::SetFailureHandler(&OnCallbackFailed);
    // Whatever leaves the workflow, an exception too, the next call finds the plug-in idle, and an
    // UnInit that came meanwhile is carried out now that nothing of the workflow is on the stack.
    struct Running {
        Running() { uploading_ = true; }
        ~Running() {
            uploading_ = false;
            if (unInitPending_) {
                unInitPending_ = false;
                ShutDownNow();
            }
        }
    } running;
    WndX::ForgetQuit();
    GetCloudController();
    DialogSequencer* sequencer = CreateDialogSequencer();
    sequencer->SetPicturePath(picturePath);
    sequencer->OnDialogCommand(kStartWorkflow);
    return 0;
}

void PluginLifetime::EndWorkflow() {
    if (!uploading_) return;
    if (DialogSequencer* sequencer = GetDialogSequencer()) sequencer->StopOpeningDialogs();
    CloudController* controller = FindCloudController();
    if (controller) controller->DropRequests();
    // The caller may be running under a dialog's frame (a failed callback): the dialogs close
    // when the loop takes this message, or at once when there is no window to carry it.
    if (!controller || !controller->PostEndWorkflow()) CloseDialogsNow();
}

void PluginLifetime::CloseDialogsNow() {
    if (DialogSequencer* sequencer = GetDialogSequencer()) sequencer->CloseAllDialogs();
}

void PluginLifetime::ShutDownNow() {
    SKY_ASSERT(!uploading_);
    GetCloudController()->Shutdown();
    DestroyCloudController();
    DestroyDialogSequencer();
    // No window of ours is left: the classes go too, so the host may unload the module, and the
    // shared skin resources with them.
    WndX::UnregisterClasses();
    SharedPools::Keep(false);
}

}  // namespace sky
