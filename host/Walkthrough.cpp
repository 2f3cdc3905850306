#include "host/Walkthrough.h"

#include "host/ConsoleText.h"
#include "host/DialogInput.h"
#include "host/HostWindow.h"
#include "base/FileAccess.h"
#include "base/TextConv.h"
#include "base/WinText.h"
#include "ui/core/WindowCapture.h"

#include <cstdio>

namespace pixhost {

namespace {
constexpr DWORD kStepTimeoutMs = 20000;
// How long what a step waited for must stay before its picture is taken.
constexpr DWORD kSettleMs = 250;
constexpr wchar_t kAccount[] = L"demo";
constexpr wchar_t kPassword[] = L"demo123";
constexpr wchar_t kRootAlbum[] = L"『Pixvane相册』";
// What the sign-in dialog shows in the password box for a remembered password.
constexpr wchar_t kPasswordPlaceholder[] = L"000000";
// The upload should take a few seconds, so that the progress can be watched.
constexpr uint64_t kUploadSeconds = 3;

// The dialogs' sizes and the client points of their controls, from their layouts.
constexpr int kLoginW = 331, kLoginH = 294;
constexpr RECT kAccountRect = {86, 130, 278, 154};
constexpr RECT kPasswordRect = {86, 167, 278, 191};
constexpr POINT kPasswordBox = {182, 179};
constexpr POINT kRememberBox = {93, 207};
constexpr POINT kLoginButton = {167, 264};
constexpr int kPanelW = 331, kPanelH = 260;
constexpr POINT kNewAlbum = {274, 146};
constexpr POINT kUploadButton = {197, 234};
constexpr POINT kCancelButton = {279, 234};
// The new folder, uploading and result dialogs share one size.
constexpr int kSmallW = 331, kSmallH = 168;
constexpr POINT kNameBox = {164, 57};
constexpr RECT kNameRect = {68, 45, 260, 69};
constexpr POINT kCreate = {179, 141};
constexpr POINT kResultOk = {177, 141};
constexpr RECT kResultIcon = {30, 46, 62, 78};
constexpr COLORREF kSuccessTick = RGB(80, 170, 60);

HWND Login() { return DialogInput::Dialog(kLoginW, kLoginH); }
HWND Panel() { return DialogInput::Dialog(kPanelW, kPanelH); }
HWND Small() { return DialogInput::Dialog(kSmallW, kSmallH); }

std::wstring FileName(const std::wstring& path) {
    size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

std::string ReadBytes(const std::wstring& path, bool& ok) {
    std::string bytes;
    ok = sky::FileAccess::ReadAll(sky::U16(path.c_str()), bytes);
    return bytes;
}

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
    : host_(host), picture_(picture), outFolder_(outFolder), dataFolder_(dataFolder), runner_(kStepTimeoutMs) {}

void Walkthrough::Start() {
    AddSteps();
    if (!cloud_.Available()) {
        runner_.Fail("the client library beside the plug-in is not the development cloud");
    } else {
        bool ok = false;
        uint64_t size = ReadBytes(picture_, ok).size();
        if (!ok) runner_.Fail("cannot read the picture");
        cloud_.Set(L"upload_rate", std::to_wstring(size / kUploadSeconds + 1));
    }
    runner_.Start([this] { Unwind(); });
}

void Walkthrough::Unwind() {
    std::vector<HWND> open = DialogInput::Dialogs();
    for (HWND dialog : open) PostMessageW(dialog, WM_CLOSE, 1, 0);
    if (open.empty() && !host_.Uploading() && host_.Handle()) PostMessageW(host_.Handle(), WM_CLOSE, 0, 0);
}

bool Walkthrough::ClickPanelUntil(POINT at, HWND opened) {
    if (opened) return true;
    if (Panel() && IsWindowEnabled(Panel())) DialogInput::Click(Panel(), at);
    return false;
}

void Walkthrough::AddSteps() {
    StepRunner& r = runner_;
    r.Then("the host shows the picture", [&r] { return r.StepAge() > 500; },
           [this] {
               Shot(L"01-host");
               RECT button;
               GetClientRect(host_.UploadButton(), &button);
               DialogInput::Click(host_.UploadButton(), {button.right / 2, button.bottom / 2});
           })
        .Then("sign-in dialog, the cursor in the account box", [] { return DialogInput::FocusInside(Login(), kAccountRect); },
              [this] {
                  Shot(L"02-sign-in");
                  DialogInput::Type(kAccount);
              },
              kSettleMs)
        .Then("account typed", [] { return DialogInput::FocusedText() == kAccount; },
              [] { DialogInput::Click(Login(), kPasswordBox); })
        .Then("the cursor in the password box", [] { return DialogInput::FocusInside(Login(), kPasswordRect); },
              [] { DialogInput::Type(kPassword); })
        .Then("password typed", [] { return DialogInput::FocusedText() == kPassword; },
              [] { DialogInput::Click(Login(), kRememberBox); })
        .Then("\"记住密码\" ticked", [&r] { return r.StepAge() > 150; },
              [this] {
                  Shot(L"03-sign-in-filled");
                  DialogInput::Click(Login(), kLoginButton);
              },
              kSettleMs)
        .Then("signed in: the upload panel lists the albums",
              [this] { return !Login() && Panel() && cloud_.RequestsFinished(3) >= 1; },
              [this] { Shot(L"04-upload-panel"); }, kSettleMs)
        .Then("new album dialog", [this] { return ClickPanelUntil(kNewAlbum, Small()); },
              [] { DialogInput::Click(Small(), kNameBox); })
        .Then("the cursor in the name box", [] { return DialogInput::FocusInside(Small(), kNameRect); },
              [] { DialogInput::Type(kAlbum); })
        .Then("album name typed", [] { return DialogInput::FocusedText() == kAlbum; },
              [this] {
                  Shot(L"05-new-album");
                  listsBefore_ = cloud_.RequestsFinished(3);
                  DialogInput::Click(Small(), kCreate);
              },
              kSettleMs)
        .Then("album created and chosen in the panel",
              [this] { return !Small() && Panel() && cloud_.RequestsFinished(3) > listsBefore_; },
              [this] { Shot(L"06-album-chosen"); }, kSettleMs)
        .Then("uploading dialog", [this] { return ClickPanelUntil(kUploadButton, Small()); },
              [this] { uploading_ = Small(); })
        .Then("upload under way",
              // Normally seen while the dialog shows progress; a result already there means the
              // upload was quicker than expected, and the picture shows that instead.
              [this, &r] { return (Small() == uploading_ && r.StepAge() > 1200) || (Small() && Small() != uploading_); },
              [this] { Shot(L"07-uploading"); }, kSettleMs)
        .Then("result dialog", [this] { return Small() && Small() != uploading_; },
              [this, &r] {
                  Shot(L"08-result");
                  if (!DialogInput::Shows(Small(), kResultIcon, kSuccessTick)) r.Fail("the result dialog reports a failure");
                  else DialogInput::Click(Small(), kResultOk);
              },
              kSettleMs)
        .Then("back in the host", [this] { return DialogInput::Dialogs().empty() && host_.UploadsFinished() == 1; },
              [this] {
                  Shot(L"09-back-in-the-host");
                  listsBefore_ = cloud_.RequestsFinished(3);
                  // The second time through the host's menu.
                  PostMessageW(host_.Handle(), WM_COMMAND, MAKEWPARAM(HostWindow::kUploadCommand, 0), 0);
              },
              kSettleMs)
        .Then("sign-in dialog with the remembered login",
              [] { return DialogInput::FocusInside(Login(), kPasswordRect); },
              [this] {
                  Shot(L"10-sign-in-remembered");
                  rememberedLogin_ = DialogInput::FocusedText() == kPasswordPlaceholder;
                  DialogInput::Click(Login(), kLoginButton);
              },
              kSettleMs)
        .Then("upload panel, the album preselected",
              [this] { return !Login() && Panel() && cloud_.RequestsFinished(3) > listsBefore_; },
              [this] {
                  Shot(L"11-album-preselected");
                  DialogInput::Click(Panel(), kCancelButton);
              },
              kSettleMs)
        .Then("back in the host again", [this] { return DialogInput::Dialogs().empty() && host_.UploadsFinished() == 2; },
              [this] { PostMessageW(host_.Handle(), WM_CLOSE, 0, 0); });
}

void Walkthrough::Shot(const std::wstring& name) {
    shots_.resize(runner_.Records().size());
    HWND host = host_.Handle();
    // Whatever is waiting to be painted is painted before the screen is read.
    for (HWND dialog : DialogInput::Dialogs()) UpdateWindow(dialog);
    UpdateWindow(host);
    RECT r;
    GetWindowRect(host, &r);
    sky::CapturedPicture picture =
        sky::WindowCapture::Draw(r.right - r.left, r.bottom - r.top, 0, [&](HDC dc) {
            HDC screen = GetDC(nullptr);
            BitBlt(dc, 0, 0, r.right - r.left, r.bottom - r.top, screen, r.left, r.top, SRCCOPY);
            ReleaseDC(nullptr, screen);
        });
    std::wstring file = name + L".png";
    if (sky::WindowCapture::SavePng(outFolder_ + L"\\" + file, picture)) shots_.back() = file;
    else runner_.Fail("cannot write " + sky::TextConv::ToUtf8(sky::U16((outFolder_ + L"\\" + file).c_str())));
}

std::wstring Walkthrough::CloudFile() const {
    return dataFolder_ + L"\\devcloud\\" + kRootAlbum + L"\\" + kAlbum + L"\\" + FileName(picture_);
}

int Walkthrough::Report() {
    runner_.Stop();
    if (runner_.Failure().empty() && !runner_.Finished()) runner_.Fail("the host closed before the last step");
    const std::vector<StepRunner::Record>& records = runner_.Records();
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

    std::wstring problem = FromUtf8(runner_.Failure());
    bool ok = false, stored = false;
    std::string original = ReadBytes(picture_, ok);
    std::string arrived = ReadBytes(CloudFile(), stored);
    if (problem.empty() && !stored) problem = L"the picture is not in the development cloud";
    if (problem.empty() && (!ok || arrived != original)) problem = L"the picture in the cloud differs from the original";
    if (problem.empty() && !rememberedLogin_) problem = L"the second sign-in did not show the remembered password";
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
