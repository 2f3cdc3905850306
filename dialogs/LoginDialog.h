#pragma once
// The first dialog of every upload: account and password (pre-filled from the remembered
// settings), the two login options, a status line and links to the registration and
// password-recovery pages. A successful login ends it with LoggedIn so that the upload panel opens.
#include "dialogs/WorkflowDialog.h"
#include "dialogs/ControllerRecords.h"

#include <string>

namespace sky {

class LoginDialog : public WorkflowDialog {
public:
    static constexpr DWORD kBlack = 0xFF000000;
    static constexpr DWORD kRed = 0xFFFF0000;

    LoginDialog() = default;
    ~LoginDialog() override;
    // The dialog whose window exists, for the controller's completion; null when there is none.
    static LoginDialog* Live() { return live_; }

    const char16_t* LayoutFileName() const override { return u"login_panel.xml"; }
    void SetUpDialog() override;
    void Notify(Notification& notification) override;
    LRESULT TranslateFilter(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    void OnWindowDestroyed(HWND window) override;
    bool DeletesItself() const override { return true; }

    void PrepareToShow() override;
    std::u16string AccountName() const { return loggedInAccount_; }
    void EnableInputs(bool enable);
    void SetStatus(const std::u16string& text, DWORD colour);
    void SetAutoLogin(bool on);
    void SetRememberPassword(bool on);
    void ToggleRememberPassword();
    void ToggleAutoLogin();
    void StartLoginFromDialog();

    bool RememberPassword() const { return rememberPassword_; }
    bool AutoLogin() const { return autoLogin_; }
    bool LoggingIn() const { return loggingIn_; }

private:
    static void OnLoginDone(LoginRecord* record);
    void ShowCheckImages(const char16_t* button, bool on);

    static inline LoginDialog* live_ = nullptr;
    LoginRecord login_;
    bool rememberPassword_ = false;
    bool autoLogin_ = false;
    bool edited_ = false;
    bool statusShown_ = false;
    bool loggingIn_ = false;  // from the start of a login until its outcome
    // What had the focus when the login started: it takes it again after a failure. Not owned: a
    // control of the dialog's own tree.
    ControlUI* focusBeforeLogin_ = nullptr;
    std::u16string loggedInAccount_;
};

}  // namespace sky
