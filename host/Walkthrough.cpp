/*
 * Drives the plug-in's dialogs through the steps of a user and checks the result afterwards. Start
 * adds the steps and configures the development cloud, then starts the runner with Unwind as its
 * fallback. Each step's action takes a screen picture through Shot, which also gathers an
 * accessibility transcript of the dialog in front. Report runs after the host's loop has ended: it
 * prints a table of the recorded steps with times and picture names, then compares the picture
 * stored in the cloud folder byte for byte with the original.
 */
#include "host/Walkthrough.h"

#include "host/ConsoleText.h"
#include "host/HostWindow.h"
#include "host/userscript/AccessibleReader.h"
#include "host/userscript/DialogLook.h"
#include "host/userscript/DialogPlaces.h"
#include "host/userscript/UserInput.h"
#include "base/FileAccess.h"
#include "base/TextConv.h"
#include "base/WinText.h"
#include "ui/core/WindowCapture.h"

#include <cstdio>

namespace pixhost {

using namespace sky::userscript;

namespace {
// How long what a step waited for must stay before its picture is taken.
constexpr DWORD kSettleMs = 250;
constexpr wchar_t kAccount[] = L"demo";
constexpr wchar_t kPassword[] = L"demo123";
constexpr wchar_t kRootAlbum[] = L"『Pixvane相册』";
// What the sign-in dialog shows in the password box for a remembered password.
constexpr wchar_t kPasswordPlaceholder[] = L"000000";
// The upload should take a few seconds, so that the progress can be watched.
constexpr uint64_t kUploadSeconds = 3;

// Wraps the dialog lookup as a condition that ClickPanelUntil can poll.
bool SmallDialogOpen() { return SmallDialog() != nullptr; }

// Takes what follows the last backslash or slash, or the whole path.
std::wstring FileName(const std::wstring& path) {
    size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// Success is reported through ok, because an empty file also reads successfully and an empty
// result alone cannot tell the two apart.
std::string ReadBytes(const std::wstring& path, bool& ok) {
    std::string bytes;
    ok = sky::FileAccess::ReadAll(sky::U16(path.c_str()), bytes);
    return bytes;
}

// "%5.2f" pads to five characters, so 1234 ms gives " 1.23 s" and the columns of the report line
// up.
std::wstring Seconds(DWORD ms) {
    wchar_t text[32];
    std::swprintf(text, 32, L"%5.2f s", ms / 1000.0);
    return text;
}

// Step names and failures are UTF-8 literals of this file.
std::wstring FromUtf8(const std::string& text) { return sky::WStr(sky::TextConv::FromUtf8(text)); }
}  // namespace

Walkthrough::Walkthrough(HostWindow& host, const std::wstring& picture, const std::wstring& outFolder,
                         const std::wstring& dataFolder)
    : host_(host), picture_(picture), outFolder_(outFolder), dataFolder_(dataFolder) {}

// A failure recorded before Start still starts the runner, so that Unwind gets to close the host.
void Walkthrough::Start() {
    AddSteps();
    if (!cloud_.Available()) {
        runner_.Fail("the client library beside the plug-in is not the development cloud");
    } else {
        bool ok = false;
        uint64_t size = ReadBytes(picture_, ok).size();
        if (!ok) runner_.Fail("cannot read the picture");
        // The rate is the picture size over kUploadSeconds, so the upload lasts about that long:
        // 900000 bytes gives 300001. The +1 keeps it above zero for an unreadable or tiny file.
        cloud_.Set(L"upload_rate", std::to_wstring(size / kUploadSeconds + 1));
    }
    runner_.Start([this] { Unwind(); });
}

// open is read before CloseDialogs, so the host is closed only on a later call, once no dialog
// remains and Upload has returned.
void Walkthrough::Unwind() {
    bool open = !Dialogs().empty();
    CloseDialogs();
    if (!open && !host_.Uploading() && host_.Handle()) PostMessageW(host_.Handle(), WM_CLOSE, 0, 0);
}

void Walkthrough::AddSteps() {
    UserScript& r = runner_;
    // Nothing to wait for but time: half a second after the start, the host is taken to be
    // painted.
    r.Then("the host shows the picture", [&r] { return r.StepAge() > 500; },
           [this] {
               Shot(L"01-host");
               RECT button;
               GetClientRect(host_.UploadButton(), &button);
               // The click lands in the middle of the button's client rectangle.
               ClickAt(host_.UploadButton(), {button.right / 2, button.bottom / 2});
           })
        .Then("sign-in dialog, the cursor in the account box", [] { return FocusIn(Login(), kAccountRect); },
              [this] {
                  Shot(L"02-sign-in");
                  PostText(kAccount);
              },
              kSettleMs)
        .Then("account typed", [] { return FocusText() == kAccount; },
              [] { ClickAt(Login(), kPasswordBox); })
        .Then("the cursor in the password box", [] { return FocusIn(Login(), kPasswordRect); },
              [] { PostText(kPassword); })
        .Then("password typed", [] { return FocusText() == kPassword; },
              [] { ClickAt(Login(), kRememberBox); })
        .Then("\"记住密码\" ticked", [&r] { return r.StepAge() > 150; },
              [this] {
                  // Ticking the box is not checked; the step only waits 150 ms after the click.
                  Shot(L"03-sign-in-filled");
                  ClickAt(Login(), kLoginButton);
              },
              kSettleMs)
        .Then("signed in: the upload panel lists the albums",
              [this] { return !Login() && Panel() && cloud_.RequestsFinished(3) >= 1; },
              [this] { Shot(L"04-upload-panel"); }, kSettleMs)
        .Then("new album dialog", [] { return ClickPanelUntil(kNewAlbum, SmallDialogOpen); },
              [] { ClickAt(SmallDialog(), kNameBox); })
        .Then("the cursor in the name box", [] { return FocusIn(SmallDialog(), kNameRect); },
              [] { PostText(kAlbum); })
        .Then("album name typed", [] { return FocusText() == kAlbum; },
              [this] {
                  Shot(L"05-new-album");
                  listsBefore_ = cloud_.RequestsFinished(3);
                  ClickAt(SmallDialog(), kCreate);
              },
              kSettleMs)
        .Then("album created and chosen in the panel",
              [this] { return !SmallDialog() && Panel() && cloud_.RequestsFinished(3) > listsBefore_; },
              [this] { Shot(L"06-album-chosen"); }, kSettleMs)
        .Then("uploading dialog", [] { return ClickPanelUntil(kUploadButton, SmallDialogOpen); },
              [this] { uploading_ = SmallDialog(); })
        .Then("upload under way",
              // Normally seen while the dialog shows progress; a result already there means the
              // upload was quicker than expected, and the picture shows that instead.
              [this, &r] {
                  HWND shown = SmallDialog();
                  return (shown == uploading_ && r.StepAge() > 1200) || (shown && shown != uploading_);
              },
              [this] { Shot(L"07-uploading"); }, kSettleMs)
        .Then("result dialog", [this] { return SmallDialog() && SmallDialog() != uploading_; },
              [this, &r] {
                  // A failure reported here stops the steps and leaves the dialog open for the
                  // unwind.
                  Shot(L"08-result");
                  if (!ShowsSuccess(SmallDialog())) r.Fail("the result dialog reports a failure");
                  else ClickAt(SmallDialog(), kResultOk);
              },
              kSettleMs)
        .Then("back in the host", [this] { return Dialogs().empty() && host_.UploadsFinished() == 1; },
              [this] {
                  Shot(L"09-back-in-the-host");
                  listsBefore_ = cloud_.RequestsFinished(3);
                  // The second time through the host's menu.
                  PostMessageW(host_.Handle(), WM_COMMAND, MAKEWPARAM(HostWindow::kUploadCommand, 0), 0);
              },
              kSettleMs)
        .Then("sign-in dialog with the remembered login",
              [] { return FocusIn(Login(), kPasswordRect); },
              [this] {
                  Shot(L"10-sign-in-remembered");
                  // Recorded for Report; the step still proceeds when the password box shows
                  // something else.
                  rememberedLogin_ = FocusText() == kPasswordPlaceholder;
                  ClickAt(Login(), kLoginButton);
              },
              kSettleMs)
        .Then("upload panel, the album preselected",
              [this] { return !Login() && Panel() && cloud_.RequestsFinished(3) > listsBefore_; },
              [this] {
                  Shot(L"11-album-preselected");
                  // Cancelling still makes Upload return, which is why the next step expects
                  // UploadsFinished to be 2.
                  ClickAt(Panel(), kPanelCancel);
              },
              kSettleMs)
        .Then("back in the host again", [this] { return Dialogs().empty() && host_.UploadsFinished() == 2; },
              [this] { PostMessageW(host_.Handle(), WM_CLOSE, 0, 0); });
}

void Walkthrough::Shot(const std::wstring& name) {
    // shots_ is sized to the steps recorded so far, so back() is the slot of the step whose action
    // is running.
    shots_.resize(runner_.Records().size());
    HWND host = host_.Handle();
    // Whatever is waiting to be painted is painted before the screen is read.
    for (HWND dialog : Dialogs()) UpdateWindow(dialog);
    UpdateWindow(host);
    RECT r;
    GetWindowRect(host, &r);
    sky::CapturedPicture picture =
        sky::WindowCapture::Draw(r.right - r.left, r.bottom - r.top, 0, [&](HDC dc) {
            HDC screen = GetDC(nullptr);
            BitBlt(dc, 0, 0, r.right - r.left, r.bottom - r.top, screen, r.left, r.top, SRCCOPY);
            ReleaseDC(nullptr, screen);
        });
    if (!transcriptFile_.empty()) {
        // The transcript takes the front-most dialog: the small dialog, otherwise the panel,
        // otherwise the sign-in dialog.
        HWND front = SmallDialog() ? SmallDialog() : Panel() ? Panel() : Login();
        if (front) transcript_ += L"### " + name + L"\n\n```\n" + AccessibleReader::Transcript(front) + L"```\n\n";
    }
    std::wstring file = name + L".png";
    if (sky::WindowCapture::SavePng(outFolder_ + L"\\" + file, picture)) shots_.back() = file;
    else runner_.Fail("cannot write " + sky::TextConv::ToUtf8(sky::U16((outFolder_ + L"\\" + file).c_str())));
}

std::wstring Walkthrough::CloudFile() const {
    return dataFolder_ + L"\\devcloud\\" + kRootAlbum + L"\\" + kAlbum + L"\\" + FileName(picture_);
}

// Stop comes first so that no tick runs while the report is being built.
int Walkthrough::Report() {
    runner_.Stop();
    if (runner_.Failure().empty() && !runner_.Finished()) runner_.Fail("the host closed before the last step");
    if (!transcriptFile_.empty() &&
        !sky::FileAccess::ReplaceContents(sky::U16(transcriptFile_.c_str()), sky::TextConv::ToUtf8(sky::U16(transcript_.c_str())))) {
        runner_.Fail("cannot write the transcript");
    }
    const std::vector<UserScript::Record>& records = runner_.Records();
    // Steps that took no picture get an empty name, so shots_[i] exists for every record.
    shots_.resize(records.size());
    ConsoleText::Line(L"walkthrough: step                                              took     picture");
    DWORD total = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        total += records[i].tookMs;
        std::wstring what = FromUtf8(records[i].what);
        wchar_t line[512];
        std::swprintf(line, 512, L"  %2zu %-58ls %ls  %ls", i + 1, what.c_str(), Seconds(records[i].tookMs).c_str(),
                      shots_[i].c_str());
        ConsoleText::Line(line);
    }
    ConsoleText::Line(L"     all steps" + std::wstring(52, L' ') + Seconds(total));

    // Only the first problem is reported, in this order: the runner's failure, a missing cloud
    // copy, a differing copy, no remembered password.
    std::wstring problem = FromUtf8(runner_.Failure());
    bool ok = false, stored = false;
    std::string original = ReadBytes(picture_, ok);
    std::string arrived = ReadBytes(CloudFile(), stored);
    if (problem.empty() && !stored) problem = L"the picture is not in the development cloud";
    if (problem.empty() && (!ok || arrived != original)) problem = L"the picture in the cloud differs from the original";
    if (problem.empty() && !rememberedLogin_) problem = L"the second sign-in did not show the remembered password";
    // Where the copy landed and its size are printed even when another check failed.
    if (stored) {
        ConsoleText::Line(L"walkthrough: the picture landed in the development cloud as /" + std::wstring(kRootAlbum) +
                          L"/" + kAlbum + L"/" + FileName(picture_));
        ConsoleText::Line(L"walkthrough:   stored as " + CloudFile());
        ConsoleText::Line(L"walkthrough:   " + std::to_wstring(arrived.size()) + L" bytes, " +
                          (ok && arrived == original ? L"identical to the original" : L"NOT identical to the original (" +
                                                            std::to_wstring(original.size()) + L" bytes)"));
    }
    if (!problem.empty()) {
        ConsoleText::Line(L"walkthrough: FAILED: " + problem);
        return 1;
    }
    ConsoleText::Line(L"walkthrough: ok, pictures of every step in " + outFolder_);
    return 0;
}

}  // namespace pixhost
