#pragma once
// The hidden top-level window of class "SkyrellCloudController" that carries the controller's
// timers. Its GWLP_USERDATA slot holds the controller while both live, and is cleared before the
// window is destroyed, so no message ever reaches a destroyed controller.
#include "plugin/TimerHost.h"

#include <windows.h>

namespace sky {

class CloudController;

class ControllerWindow : public TimerHost {
public:
    static constexpr const wchar_t* kClassName = L"SkyrellCloudController";
    // Posted by PluginLifetime::EndWorkflow: close the workflow's dialogs now.
    static constexpr UINT kEndWorkflowMessage = WM_APP + 0x51;

    ControllerWindow() = default;
    ~ControllerWindow() override;
    ControllerWindow(const ControllerWindow&) = delete;
    ControllerWindow& operator=(const ControllerWindow&) = delete;

    // Registers the class (once) and creates the window; false when the window could not be made.
    bool Create(CloudController* controller);
    // Clears the controller pointer, destroys the window and unregisters the class, so that a
    // later plug-in instance (perhaps at another address) registers its own procedure.
    void Destroy();
    HWND handle() const { return hwnd_; }

    void StartTimer(unsigned id, unsigned intervalMs) override;
    void StopTimer(unsigned id) override;

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT Handle(CloudController* controller, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND hwnd_ = nullptr;  // owned: destroyed by Destroy or the destructor
};

}  // namespace sky
