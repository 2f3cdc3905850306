#pragma once
// Where a user finds the workflow's dialogs and their controls: the dialogs' client sizes and the
// client points of the controls, from their layouts, and finders for the open dialogs. The places
// are the layouts' 96-DPI numbers at the scale the user sees (the screen's, read once when the
// program starts), by the rule the dialogs are laid out by, so a script works at any display scale.
#include "host/userscript/DialogWindows.h"
#include "ui/core/DisplayScale.h"

#include <functional>

#include <windows.h>

namespace sky::userscript {

const DisplayScale& UserScale();
inline int Px(int v) { return UserScale().Px(v); }
inline POINT Px(POINT p) { return POINT{Px(p.x), Px(p.y)}; }
inline RECT Px(RECT r) { return RECT{Px(r.left), Px(r.top), Px(r.right), Px(r.bottom)}; }

// The login dialog.
inline const int kLoginW = Px(331), kLoginH = Px(294);
inline const POINT kCloseButton = Px(POINT{314, 15});
inline const POINT kRegisterLink = Px(POINT{208, 111});
inline const POINT kAccountBox = Px(POINT{182, 142});
inline const POINT kPasswordBox = Px(POINT{182, 179});
inline const POINT kRecoverLink = Px(POINT{293, 179});
inline const POINT kRememberBox = Px(POINT{93, 207});
inline const POINT kAutoLoginBox = Px(POINT{181, 207});
inline const POINT kLoginButton = Px(POINT{167, 264});
inline const RECT kAccountRect = Px(RECT{86, 130, 278, 154});
inline const RECT kPasswordRect = Px(RECT{86, 167, 278, 191});
inline const RECT kStatusLine = Px(RECT{86, 219, 286, 233});

// The upload panel.
inline const int kPanelW = Px(331), kPanelH = Px(260);
inline const POINT kPanelClose = Px(POINT{314, 15});
inline const POINT kUserQuit = Px(POINT{60, 70});
inline const POINT kNewAlbum = Px(POINT{274, 146});
inline const POINT kUploadButton = Px(POINT{197, 234});
inline const POINT kPanelCancel = Px(POINT{279, 234});

// The new folder, uploading and result dialogs, all of one size.
inline const int kSmallW = Px(331), kSmallH = Px(168);
inline const POINT kNewFolderClose = Px(POINT{304, 15});
inline const POINT kNameBox = Px(POINT{164, 57});
inline const RECT kNameRect = Px(RECT{68, 45, 260, 69});
inline const POINT kCreate = Px(POINT{179, 141});
inline const POINT kCreateAndUpload = Px(POINT{264, 141});
inline const RECT kNameError = Px(RECT{40, 77, 248, 99});
inline const POINT kCancelUpload = Px(POINT{279, 141});
inline const POINT kResultOk = Px(POINT{177, 141});
inline const POINT kRetry = Px(POINT{279, 141});
inline const POINT kResultClose = Px(POINT{314, 15});
inline const RECT kResultIcon = Px(RECT{30, 46, 62, 78});
inline const POINT kHelpLink = Px(POINT{150, 90});
inline const POINT kHomePage = Px(POINT{269, 141});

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
