#pragma once
// Where a user finds the workflow's dialogs and their controls: the dialogs' client sizes and the
// client points of the controls, from their layouts, and finders for the open dialogs.
#include "host/userscript/DialogWindows.h"

#include <functional>

#include <windows.h>

namespace sky::userscript {

// The login dialog.
constexpr int kLoginW = 331, kLoginH = 294;
constexpr POINT kCloseButton = {314, 15};
constexpr POINT kRegisterLink = {208, 111};
constexpr POINT kAccountBox = {182, 142};
constexpr POINT kPasswordBox = {182, 179};
constexpr POINT kRecoverLink = {293, 179};
constexpr POINT kRememberBox = {93, 207};
constexpr POINT kAutoLoginBox = {181, 207};
constexpr POINT kLoginButton = {167, 264};
constexpr RECT kAccountRect = {86, 130, 278, 154};
constexpr RECT kPasswordRect = {86, 167, 278, 191};
constexpr RECT kStatusLine = {86, 219, 286, 233};

// The upload panel.
constexpr int kPanelW = 331, kPanelH = 260;
constexpr POINT kPanelClose = {314, 15};
constexpr POINT kUserQuit = {60, 70};
constexpr POINT kNewAlbum = {274, 146};
constexpr POINT kUploadButton = {197, 234};
constexpr POINT kPanelCancel = {279, 234};

// The new folder, uploading and result dialogs, all of one size.
constexpr int kSmallW = 331, kSmallH = 168;
constexpr POINT kNewFolderClose = {304, 15};
constexpr POINT kNameBox = {164, 57};
constexpr RECT kNameRect = {68, 45, 260, 69};
constexpr POINT kCreate = {179, 141};
constexpr POINT kCreateAndUpload = {264, 141};
constexpr RECT kNameError = {40, 77, 248, 99};
constexpr POINT kCancelUpload = {279, 141};
constexpr POINT kResultOk = {177, 141};
constexpr POINT kRetry = {279, 141};
constexpr POINT kResultClose = {314, 15};
constexpr RECT kResultIcon = {30, 46, 62, 78};
constexpr POINT kHelpLink = {150, 90};
constexpr POINT kHomePage = {269, 141};

inline HWND Login() { return Dialog(kLoginW, kLoginH); }
inline HWND Panel() { return Dialog(kPanelW, kPanelH); }
// The new folder, uploading or result dialog, whichever is open.
inline HWND SmallDialog() { return Dialog(kSmallW, kSmallH); }

// Clicks the point of the panel, at most once per tick, until the dialog it opens is there. A
// button still disabled (the list loading) ignores the click; a thread timer ticks only when no
// posted input is waiting, so a click that opened the dialog has disabled the panel by the next.
bool ClickPanelUntil(POINT at, const std::function<bool()>& opened);
// Whether the result dialog shows the green tick of a successful upload.
bool ShowsSuccess(HWND dialog);

}  // namespace sky::userscript
