#include "dialogs/LoginDialog.h"

#include "service/WebPageOpener.h"
#include "ui/controls/ButtonUI.h"
#include "ui/controls/ControlCast.h"
#include "ui/controls/ControlUI.h"
#include "ui/controls/LabelUI.h"
#include "ui/core/AccessibleEvents.h"

namespace sky {

LoginDialog::~LoginDialog() {
    if (live_ == this) live_ = nullptr;
}

void LoginDialog::OnWindowDestroyed(HWND window) {
    SkinnedDialog::OnWindowDestroyed(window);
    // Late login outcomes must find no dialog.
    if (live_ == this) live_ = nullptr;
}

void LoginDialog::SetUpDialog() {
    edited_ = false;
    live_ = this;
    SetStatus(u"", kBlack);
    Cloud().FillLoginRecord(login_);
    if (ControlUI* account = manager_.ControlByName(u"accountedit")) account->SetText(login_.account);
    if (ControlUI* password = manager_.ControlByName(u"pwdedit")) password->SetText(login_.password);
    // Setting the texts above is not the user's editing.
    edited_ = false;
    if (login_.autoLogin != autoLogin_) ToggleAutoLogin();
    if (login_.rememberPassword != rememberPassword_) ToggleRememberPassword();
    if (login_.autoLogin) StartLoginFromDialog();
}

void LoginDialog::PrepareToShow() {
    ControlUI* account = manager_.ControlByName(u"accountedit");
    if (!account) return;
    // With an account the first paint's focus step moves on to the password box.
    if (!account->GetText().IsEmpty()) manager_.FocusControl(account);
    else manager_.FocusControlLater(account);
}

void LoginDialog::EnableInputs(bool enable) {
    for (const char16_t* name : {u"accountedit", u"pwdedit", u"save_passwd_txt", u"save_passwd_btn", u"auto_login_txt",
                                 u"auto_login_btn", u"login"}) {
        if (ControlUI* control = manager_.ControlByName(name)) control->SetEnabled(enable);
    }
}

void LoginDialog::SetStatus(const std::u16string& text, DWORD colour) {
    statusShown_ = !text.empty();
    ControlUI* control = manager_.ControlByName(u"logining_text");
    if (!control) return;
    if (auto* label = As<LabelUI>(control)) label->SetTextColor(colour);
    control->SetText(text);
}

void LoginDialog::ShowCheckImages(const char16_t* name, bool on) {
    // Screen readers meet each option as its focus stand-in, a check box that is ticked or not.
    UIString box(name);
    AccessibleEvents::SetChecked(manager_.ControlByName(box == u"save_passwd_btn" ? u"savepwdbk" : u"autologinbk"), on);
    auto* button = As<ButtonUI>(manager_.ControlByName(name));
    if (!button) return;
    button->SetNormalImage(on ? u"checked.png" : u"unchecked.png");
    button->SetHotImage(on ? u"checked_h.png" : u"unchecked_h.png");
    button->SetPushedImage(on ? u"checked_h.png" : u"unchecked_h.png");
}

void LoginDialog::SetAutoLogin(bool on) {
    autoLogin_ = on;
    ShowCheckImages(u"auto_login_btn", on);
}

void LoginDialog::SetRememberPassword(bool on) {
    rememberPassword_ = on;
    ShowCheckImages(u"save_passwd_btn", on);
}

void LoginDialog::ToggleRememberPassword() {
    rememberPassword_ = !rememberPassword_;
    // Without a remembered password there is nothing to log in with automatically.
    if (!rememberPassword_) SetAutoLogin(false);
    ShowCheckImages(u"save_passwd_btn", rememberPassword_);
}

void LoginDialog::ToggleAutoLogin() {
    autoLogin_ = !autoLogin_;
    if (autoLogin_) SetRememberPassword(true);
    ShowCheckImages(u"auto_login_btn", autoLogin_);
}

void LoginDialog::StartLoginFromDialog() {
    loggingIn_ = true;
    focusBeforeLogin_ = manager_.FocusedControl();
    SetStatus(u"登录中...", kBlack);
    EnableInputs(false);
    login_.account = TextOf(u"accountedit");
    login_.password = TextOf(u"pwdedit");
    login_.autoLogin = autoLogin_;
    login_.rememberPassword = rememberPassword_;
    // Once either box was touched, what was typed wins over the saved account and digest.
    if (edited_) {
        login_.useSavedCredentials = false;
        login_.passwordFromSettings = false;
    }
    Cloud().StartLogin(login_, &LoginDialog::OnLoginDone);
}

void LoginDialog::OnLoginDone(LoginRecord* record) {
    LoginDialog* self = live_;
    if (!self || !record || !record->done) return;
    self->loggingIn_ = false;
    if (!record->success) {
        SendCommand(kLoginFailed);
        self->SetStatus(record->message, kRed);
        AccessibleEvents::Raise(EVENT_SYSTEM_ALERT, self->manager_.ControlByName(u"logining_text"));
        self->EnableInputs(true);
        // A disabled edit gave up the focus; the user goes on typing where they were.
        if (self->focusBeforeLogin_ && !self->manager_.FocusedControl()) {
            self->manager_.FocusControl(self->focusBeforeLogin_);
        }
        return;
    }
    self->loggedInAccount_ = self->TextOf(u"accountedit");
    SendCommand(kLoggedIn);
}

void LoginDialog::Notify(Notification& n) {
    if (!n.sender) return;
    UIString name = n.sender->GetName();
    if (n.type == u"click") {
        if (name == u"closebtn") {
            SendCommand(kLoginClosed);
        } else if (name == u"save_passwd_btn" || name == u"save_passwd_txt") {
            ToggleRememberPassword();
        } else if (name == u"auto_login_btn" || name == u"auto_login_txt") {
            ToggleAutoLogin();
        } else if (name == u"login") {
            StartLoginFromDialog();
        } else if (name == u"nologin") {
            WebPageOpener::Open(WebPageOpener::Address(u"/register/reg/index/?qd=16001"));
        } else if (name == u"retpwd") {
            WebPageOpener::Open(WebPageOpener::Address(u"/register/reg/findpwd"));
        }
    } else if (n.type == u"textchanged") {
        if (name == u"accountedit" || name == u"pwdedit") {
            edited_ = true;
            if (statusShown_) SetStatus(u"", kBlack);
        }
    }
}

LRESULT LoginDialog::TranslateFilter(UINT message, WPARAM wParam, LPARAM, bool& handled) {
    if (message == WM_MOUSEMOVE) {
        ShowLinkCursor(CursorOver(u"nologin") || CursorOver(u"retpwd"));
        return 0;
    }
    if (message != WM_KEYDOWN) return 0;
    if (wParam == VK_RETURN) {
        // One login at a time: Enter is swallowed until the outcome, on every control.
        if (loggingIn_) {
            handled = true;
            return 0;
        }
        // Enter on any other button acts on that button alone, as a click ("login" logs in).
        if (HasFocus(u"savepwdbk")) ToggleRememberPassword();
        else if (HasFocus(u"autologinbk")) ToggleAutoLogin();
        else if (!As<ButtonUI>(manager_.FocusedControl())) StartLoginFromDialog();
    } else if (wParam == VK_ESCAPE) {
        CloseWithResult(kClosed);
    } else if (wParam == VK_TAB) {
        // Each option's stand-in is one stop (Tab goes on past the option's own box and text, Shift+Tab
        // back past those of the one before), and the close button stands between "login" and "nologin".
        if (!ShiftDown() && HasFocus(u"savepwdbk")) FocusNamed(u"save_passwd_txt");
        else if (!ShiftDown() && HasFocus(u"autologinbk")) FocusNamed(u"auto_login_txt");
        else if (ShiftDown() && HasFocus(u"autologinbk")) FocusNamed(u"save_passwd_btn");
        else if (ShiftDown() && HasFocus(u"login")) FocusNamed(u"auto_login_btn");
        else StepOverCloseButton(u"nologin", u"login");
    }
    return 0;
}

}  // namespace sky
