// Bad files where the plug-in reads them: layouts and images in a skin folder (truncated,
// oversized, hostile), a damaged skin package, and settings files or data folders that are garbage,
// huge or cannot be written. Each row: the specified failure, nothing lost, the program alive.
// Rows are printed as they run (MatrixLog).
#include "dialogs/SkinnedDialog.h"
#include "settings/Settings.h"
#include "support/ControlTest.h"
#include "support/DialogSetup.h"
#include "support/InProcessWorkflow.h"
#include "support/MatrixLog.h"
#include "support/UiTest.h"
#include "support/UserScript.h"
#include "support/WinTest.h"
#include "ui/controls/ControlUI.h"
#include "ui/core/ImageRecord.h"
#include "ui/core/LayoutBuilder.h"
#include "ui/core/MarkupParser.h"
#include "base/ProgramModule.h"
#include "ui/core/SkinSource.h"
#include "base/TextConv.h"
#include "base/WinText.h"

#include "support/PngBuilder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace skytest;

namespace {

// A window built from a layout in the process's skin folder, as the previewer does.
class FolderDialog : public sky::SkinnedDialog {
public:
    explicit FolderDialog(std::u16string layout) : layout_(std::move(layout)) {}
    const char16_t* LayoutFileName() const override { return layout_.c_str(); }
    void Notify(sky::Notification&) override {}
    LRESULT HandleCreate(UINT, WPARAM, LPARAM, bool&) override {
        manager_.AttachToWindow(hwnd_);
        sky::LayoutBuilder builder;
        manager_.SetRootControl(builder.Build(layout_.c_str(), nullptr, this, &manager_, nullptr));
        return 0;
    }
    void OnWindowDestroyed(HWND window) override {
        SkinnedDialog::OnWindowDestroyed(window);
        delete this;
    }

private:
    std::u16string layout_;
};

std::string Parsed(const sky::SkinSource& source, const char16_t* layout) {
    sky::MarkupParser parser;
    if (parser.ParseSkinFile(source, layout, sky::MarkupParser::kUtf8)) return "parses";
    return "refused: " + Utf8(std::u16string(parser.LastErrorMessage()));
}

std::string ImageLoad(const sky::SkinSource& source, const char16_t* name) {
    sky::ImageRecord* image = sky::ImageRecord::LoadSkinImage(source, name, 0xFFFF00FF);
    if (!image) return "image not loaded";
    std::string size = "image " + std::to_string(image->width) + "x" + std::to_string(image->height);
    delete image;
    return size;
}

// Opens the layout in a real window, paints it and closes it again. "window drawn" needs pixels of
// the colour the layout shows (0xRRGGBB), which a blank window does not have.
std::string Shown(const char16_t* layout, uint32_t shows) {
    auto* dialog = new FolderDialog(layout);  // deletes itself with its window
    if (!dialog->CreateWnd(nullptr, L"", sky::SkinnedDialog::kDialogStyle, 0, 0, 0, 0, 0)) return "no window";
    HWND window = dialog->GetHWND();
    ShowWindow(window, SW_SHOWNOACTIVATE);
    UiPump(30);
    bool built = dialog->Manager().GetRoot() != nullptr;
    Picture picture = Capture(window);
    DestroyWindow(window);
    UiPump(10);
    if (!built) return "window without controls";
    if (picture.width <= 0) return "window of no size";
    const RECT all = {0, 0, picture.width, picture.height};
    return CountNear(picture, all, shows, 2) >= 20 ? "window drawn" : "window blank";
}

std::string Repeat(const std::string& part, size_t times) {
    std::string out;
    out.reserve(part.size() * times);
    for (size_t i = 0; i < times; ++i) out += part;
    return out;
}

// A layout of exactly size bytes that parses (a comment pads it).
std::string LayoutOfSize(size_t size) {
    std::string head = "<Window size=\"100,60\"><Control bkcolor=\"#FF3C8A5E\"/><!--", tail = "--></Window>";
    return head + std::string(size - head.size() - tail.size(), 'x') + tail;
}

std::string PngHeaderOnly(uint32_t width, uint32_t height) {
    std::string png = MakePng(1, 1, {{255, 0, 0, 255}});
    // The IHDR's width and height follow the 8-byte signature and the chunk's length and type.
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = static_cast<char>(width >> (24 - 8 * i));
        png[20 + i] = static_cast<char>(height >> (24 - 8 * i));
    }
    return png;
}

std::string BigPng(int w, int h) {
    std::vector<Rgba> pixels(static_cast<size_t>(w) * h, Rgba{0, 128, 255, 255});
    return MakePng(w, h, pixels);
}
}  // namespace

// What a drawn window shows: the layouts written here paint their first container in kMarker; the
// login layout's background image is mostly kBackground, and its buttons' border is kButtonBorder.
constexpr uint32_t kMarker = 0x3C8A5E, kBackground = 0xF4F8FC, kButtonBorder = 0x86A9CC;
const std::string kMarkerColour = "bkcolor=\"#FF3C8A5E\"";

// Each bad layout or image in a skin folder beside good copies of the rest: the login layout is
// refused with the specified message (or parses) and its window opens and paints either way.
TEST(BadFileMatrix, SkinFolder) {
    MatrixLog log("skin folder");
    std::string login = ReadBytes(SourceSkinFolder() + L"\\login_panel.xml");
    ASSERT_FALSE(login.empty());
    struct Case {
        const char* name;
        const char16_t* file;  // replaced in the folder
        std::function<std::string()> bytes;
        const char* expected;
        uint32_t shows = kMarker;  // a colour the window shows when drawn
    } cases[] = {
        {"layout empty", u"login_panel.xml", [] { return std::string(); }, "refused: File is empty; window without controls"},
        {"layout cut inside an attribute value", u"login_panel.xml",
         [&] { return login.substr(0, login.find("caption=\"0,0") + 12); },
         "refused: Error while parsing attribute string; window without controls"},
        {"layout cut inside a grandchild of the root", u"login_panel.xml",
         [&] { return login.substr(0, login.find(">", login.find("<HorizontalLayout")) + 1); },
         "refused: Expected end-tag start; window without controls"},
        {"layout cut inside a child of the root", u"login_panel.xml",
         [&] { return login.substr(0, login.find(">", login.find("<VerticalLayout")) + 1); }, "parses; window drawn",
         kBackground},
        {"layout of 4 MiB + 1 byte", u"login_panel.xml", [] { return LayoutOfSize(4 * 1024 * 1024 + 1); },
         "refused: File too large; window without controls"},
        {"layout of exactly 4 MiB", u"login_panel.xml", [] { return LayoutOfSize(4 * 1024 * 1024); }, "parses; window drawn"},
        {"layout in UTF-16", u"login_panel.xml",
         [] {
             std::u16string text = u"\uFEFF<Window size=\"100,60\"/>";
             return std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2);
         },
         "refused: Expected start tag; window without controls"},
        {"layout with an unmatched closing tag", u"login_panel.xml",
         [] { return std::string("<Window size=\"100,60\"><VerticalLayout><Button></Label></VerticalLayout></Window>"); },
         "refused: Unmatched closing tag; window without controls"},
        {"100000 nested containers", u"login_panel.xml",
         [] { return "<Window size=\"100,60\"><VerticalLayout " + kMarkerColour + ">" + Repeat("<VerticalLayout>", 99999) +
                    Repeat("</VerticalLayout>", 100000) + "</Window>"; },
         "parses; window drawn"},
        {"a layout that includes itself 1000 times", u"login_panel.xml",
         [] { return "<Window size=\"100,60\"><VerticalLayout " + kMarkerColour + "><Include source=\"login_panel.xml\" count=\"1000\"/></VerticalLayout></Window>"; },
         "parses; window drawn"},
        {"20000 buttons side by side", u"login_panel.xml",
         [] { return "<Window size=\"100,60\"><HorizontalLayout " + kMarkerColour + ">" + Repeat("<Button text=\"b\"/>", 20000) + "</HorizontalLayout></Window>"; },
         "parses; window drawn"},
        {"one element with 100000 attributes", u"login_panel.xml",
         [] { return "<Window size=\"100,60\"><Label " + kMarkerColour + " " + Repeat("a=\"1\" ", 100000) + "/></Window>"; }, "parses; window drawn"},
        {"a text of 1 MiB", u"login_panel.xml",
         [] { return "<Window size=\"100,60\"><Label " + kMarkerColour + " text=\"" + std::string(1 << 20, 'x') + "\"/></Window>"; }, "parses; window drawn"},
        {"numbers out of range", u"login_panel.xml",
         [] {
             return "<Window size=\"100,60\" caption=\"0,0,0,-2147483648\" roundcorner=\"2147483647,2147483647\"><VerticalLayout " +
                    kMarkerColour + ">"
                                "<Label pos=\"-2147483648,-2147483648,2147483647,2147483647\" float=\"true\" font=\"99999\" "
                                "bkcolor=\"#FFFFFFFFFFFF\" textpadding=\"-9,-9,-9,-9\"/><Control width=\"-1\" height=\"2147483647\"/>"
                    "</VerticalLayout></Window>";
         },
         "parses; window drawn"},
        {"window size 99999999999 x -5", u"login_panel.xml",
         [] { return std::string("<Window size=\"99999999999,-5\"><Control/></Window>"); }, "parses; window of no size"},
        {"bytes that are not UTF-8", u"login_panel.xml",
         [] { return "<Window size=\"100,60\"><Label " + kMarkerColour + " text=\"\xFF\xFE\xC0\x80\xED\xA0\x80\xF4\x90\"/></Window>"; },
         "parses; window drawn"},
        {"a zero byte inside a value", u"login_panel.xml",
         [] { return std::string("<Window size=\"100,60\"><Label text=\"a\0b\"/></Window>", 50); },
         "refused: Error while parsing attribute string; window without controls"},
        {"image empty", u"bkimage.png", [] { return std::string(); }, "parses; image not loaded; window drawn", kButtonBorder},
        {"image cut after its first half", u"bkimage.png",
         [] { return ReadBytes(SourceSkinFolder() + L"\\bkimage.png").substr(0, 400); }, "parses; image not loaded; window drawn", kButtonBorder},
        {"image of garbage bytes", u"bkimage.png", [] { return Repeat("\x89PNG\x13\x37garbage", 500); },
         "parses; image not loaded; window drawn", kButtonBorder},
        {"image claiming 100000 x 100000 pixels", u"bkimage.png", [] { return PngHeaderOnly(100000, 100000); },
         "parses; image not loaded; window drawn", kButtonBorder},
        {"image claiming 2^31-1 x 1 pixels", u"bkimage.png", [] { return PngHeaderOnly(0x7FFFFFFF, 1); },
         "parses; image not loaded; window drawn", kButtonBorder},
        {"image that is a zip archive", u"bkimage.png", [] { return std::string("PK\x05\x06", 4) + std::string(18, '\0'); },
         "parses; image not loaded; window drawn", kButtonBorder},
        {"image of 3000 x 3000 pixels", u"bkimage.png", [] { return BigPng(3000, 3000); }, "parses; image 3000x3000; window drawn", 0x0080FF},
    };
    for (const Case& c : cases) {
        log.Begin(c.name);
        std::wstring folder = FreshFolder();
        for (const std::wstring& name : ListFolder(SourceSkinFolder())) {
            CopyFileW((SourceSkinFolder() + L"\\" + name).c_str(), (folder + L"\\" + name).c_str(), FALSE);
        }
        ASSERT_TRUE(WriteBytes(folder + L"\\" + sky::WStr(c.file), c.bytes()));
        sky::SkinSource::Process().SetSkinFolder(sky::U16(folder.c_str()).c_str());
        std::string observed = Parsed(sky::SkinSource::Process(), u"login_panel.xml");
        if (std::u16string(c.file) == u"bkimage.png") observed += "; " + ImageLoad(sky::SkinSource::Process(), u"bkimage.png");
        observed += "; " + Shown(u"login_panel.xml", c.shows);
        log.End(c.expected, observed);
    }
}

namespace {
// Offsets in a ZIP archive's records (APPNOTE): end of central directory, central entries.
uint32_t U32(const std::string& b, size_t at) { return *reinterpret_cast<const uint32_t*>(b.data() + at); }
uint16_t U16At(const std::string& b, size_t at) { return *reinterpret_cast<const uint16_t*>(b.data() + at); }
void Put32(std::string& b, size_t at, uint32_t v) { std::memcpy(&b[at], &v, 4); }
size_t EndRecord(const std::string& zip) { return zip.rfind(std::string("PK\x05\x06", 4)); }
// The central entry of a member.
size_t CentralEntry(const std::string& zip, const std::string& member) {
    size_t at = U32(zip, EndRecord(zip) + 16);
    for (unsigned i = 0; i < U16At(zip, EndRecord(zip) + 10); ++i) {
        uint16_t nameLength = U16At(zip, at + 28);
        if (zip.compare(at + 46, nameLength, member) == 0) return at;
        at += 46 + nameLength + U16At(zip, at + 30) + U16At(zip, at + 32);
    }
    return std::string::npos;
}
size_t LocalHeader(const std::string& zip, const std::string& member) { return U32(zip, CentralEntry(zip, member) + 42); }
size_t MemberData(const std::string& zip, const std::string& member) {
    size_t local = LocalHeader(zip, member);
    return local + 30 + U16At(zip, local + 26) + U16At(zip, local + 28);
}
}  // namespace

// A damaged skin package (read in place as the shipped one is): every damage ends in the specified
// message for the layout and no image, never in a crash or an allocation of the claimed size.
TEST(BadFileMatrix, SkinPackage) {
    MatrixLog log("skin package");
    ASSERT_TRUE(UseShippedSkin());
    std::string shipped;
    ASSERT_TRUE(sky::ProgramModule::ReadResource(101, u"ZIPRES", shipped));
    sky::ProgramModule::Set(nullptr);
    struct Case {
        const char* name;
        std::function<void(std::string&)> damage;
        const char* expected;
    } cases[] = {
        {"undamaged", [](std::string&) {}, "parses; image 331x168"},
        {"cut after its first half", [](std::string& z) { z.resize(z.size() / 2); }, "refused: Error opening zip file; image not loaded"},
        {"cut inside the end record", [](std::string& z) { z.resize(z.size() - 10); }, "refused: Error opening zip file; image not loaded"},
        {"central directory beyond the end", [](std::string& z) { Put32(z, EndRecord(z) + 16, 0x7FFFFFF0); },
         "refused: Error opening zip file; image not loaded"},
        {"members claim 4 GiB uncompressed",
         [](std::string& z) {
             for (const char* m : {"login_panel.xml", "bkimage.png"}) Put32(z, CentralEntry(z, m) + 24, 0xFFFFFFF0);
         },
         "refused: File too large; image not loaded"},
        {"members claim 4 GiB compressed",
         [](std::string& z) {
             for (const char* m : {"login_panel.xml", "bkimage.png"}) Put32(z, CentralEntry(z, m) + 20, 0xFFFFFFF0);
         },
         "refused: Could not unzip file; image not loaded"},
        {"deflate data overwritten",
         [](std::string& z) {
             for (const char* m : {"login_panel.xml", "bkimage.png"}) std::memset(&z[MemberData(z, m)], 0xFF, 64);
         },
         "refused: Could not unzip file; image not loaded"},
        {"local headers broken",
         [](std::string& z) {
             for (const char* m : {"login_panel.xml", "bkimage.png"}) z[LocalHeader(z, m) + 2] = 'X';
         },
         "refused: Could not unzip file; image not loaded"},
        {"member names overwritten",
         [](std::string& z) {
             for (const char* m : {"login_panel.xml", "bkimage.png"}) z[CentralEntry(z, m) + 46] = '#';
         },
         "refused: Could not find ziped file; image not loaded"},
    };
    for (const Case& c : cases) {
        log.Begin(c.name);
        std::string zip = shipped;
        c.damage(zip);
        sky::SkinSource source;
        source.UseSkinPackage(zip.data(), zip.size());
        log.End(c.expected, Parsed(source, u"login_panel.xml") + "; " + ImageLoad(source, u"bkimage.png"));
    }
}

namespace {
// Signs in by typing the demo account (nothing remembered), reports what the workflow showed.
void SignInByHand(UserScript& script, std::string& shown) {
    script
        .Then("login dialog", [] { return Login() != nullptr; },
              [&] {
                  sky::SkinnedDialog* login = DialogOf(Login());
                  shown = "account box \"" + Utf8(TextOf(login, u"accountedit")) + "\"";
                  login->Manager().ControlByName(u"accountedit")->SetText(u"demo");
                  login->Manager().ControlByName(u"pwdedit")->SetText(u"demo123");
                  ClickAt(Login(), kLoginButton);
              })
        .Then("an outcome",
              [] {
                  if (Panel()) return EnabledControl(DialogOf(Panel()), u"upload") || ResultKind() >= 0;
                  sky::SkinnedDialog* login = DialogOf(Login());
                  std::u16string status = TextOf(login, u"logining_text");
                  return login && EnabledControl(login, u"login") && !status.empty() && status != u"登录中...";
              },
              [&] {
                  if (Login()) {
                      shown += "; login: " + Utf8(TextOf(DialogOf(Login()), u"logining_text"));
                      return ClickAt(Login(), kCloseButton);
                  }
                  shown += ResultKind() == 2 ? "; album list failed" : "; signed in";
                  if (ResultKind() >= 0) return ClickAt(ResultDialogShown()->GetHWND(), kResultClose);
                  ClickAt(Panel(), kPanelClose);
              })
        .Then("every dialog closed", [] { return Dialogs().empty(); });
}

// Another program holding a file open for reading only, so that nobody may write it. (The
// read-only attribute cannot stand for this under Wine run as root, which writes regardless.)
HANDLE g_lock = INVALID_HANDLE_VALUE;
void LockAgainstWriting(const std::wstring& path) {
    g_lock = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
}
void Unlock() {
    if (g_lock != INVALID_HANDLE_VALUE) CloseHandle(g_lock);
    g_lock = INVALID_HANDLE_VALUE;
}

std::string Quoted(const std::string& bytes) {
    if (bytes.size() > 80) return "(" + std::to_string(bytes.size()) + " bytes)";
    std::string out = "\"";
    for (char c : bytes) out += c == '\r' ? "\\r" : c == '\n' ? "\\n" : std::string(1, c);
    return out + "\"";
}
}  // namespace

// Settings files that are garbage, huge or read-only, and data folders that cannot be written:
// a malformed file counts as empty and is replaced whole by the next save; a file or folder that
// cannot be written stops the start-up (the library is not initialised, so the login says so)
// and is left as it was; the workflow always runs to its end.
TEST(BadFileMatrix, SettingsAndDataFolder) {
    MatrixLog log("settings file and data folder");
    ASSERT_TRUE(UseShippedSkin());
    std::string garbage;
    for (int i = 0; i < 4096; ++i) garbage.push_back(static_cast<char>((i * 131) ^ (i >> 3)));
    const std::string signedInEmpty = "\r\n\r\n\r\n0\r\n0";  // a login without "记住密码" saves nothing else
    struct Case {
        const char* name;
        std::function<std::wstring(const std::wstring& base)> prepare;  // gives the data folder
        std::function<std::string()> content;                           // the settings file before
        const char* shown;
        bool fileKept;  // else: replaced by a well-formed one
    } cases[] = {
        {"binary garbage", [&](const std::wstring& b) { WriteBytes(b + L"\\config.txt", garbage); return b; },
         [&] { return garbage; }, "account box \"\"; signed in", false},
        {"64 MiB on one line", [](const std::wstring& b) { WriteBytes(b + L"\\config.txt", std::string(64 << 20, 'a')); return b; },
         [] { return std::string(64 << 20, 'a'); }, "account box \"\"; signed in", false},
        {"a million empty lines",
         [](const std::wstring& b) { WriteBytes(b + L"\\config.txt", Repeat("\r\n", 1000000)); return b; },
         [] { return Repeat("\r\n", 1000000); }, "account box \"\"; signed in", false},
        {"locked against writing", [](const std::wstring& b) {
             WriteBytes(b + L"\\config.txt", RememberedDemo("旅行", false, true));
             LockAgainstWriting(b + L"\\config.txt");
             return b;
         },
         [] { return RememberedDemo("旅行", false, true); }, "account box \"\"; login: 尚未初始化", true},
        {"config.txt is a folder", [](const std::wstring& b) { CreateDirectoryW((b + L"\\config.txt").c_str(), nullptr); return b; },
         [] { return std::string(); }, "account box \"\"; login: 尚未初始化", true},
        {"data folder below a file", [](const std::wstring& b) { WriteBytes(b + L"\\file", "x"); return b + L"\\file\\data"; },
         [] { return std::string(); }, "account box \"\"; login: 尚未初始化", true},
        {"data folder name with \"<>|\"", [](const std::wstring& b) { return b + L"\\a<b>|c"; }, [] { return std::string(); },
         "account box \"\"; login: 尚未初始化", true},
    };
    for (const Case& c : cases) {
        log.Begin(c.name);
        sky::Settings::Instance().ClearSettings(false);  // as in a fresh host process
        std::wstring base = FreshFolder();
        std::wstring data = c.prepare(base);
        std::wstring picture = base + L"\\picture.png";
        WriteBytes(picture, "p");
        std::string shown;
        UserScript script;
        SignInByHand(script, shown);
        bool ended = RunWorkflow(data, picture, script);
        Unlock();
        std::string after = ReadBytes(data + L"\\config.txt");
        std::string file = after == c.content() ? "file kept" : after == signedInEmpty ? "file replaced whole" : "file now " + Quoted(after);
        log.End(std::string(c.shown) + "; " + (c.fileKept ? "file kept" : "file replaced whole") + "; workflow ends",
                shown + "; " + file + "; " + (ended ? "workflow ends" : script.Failure()));
    }
}

// The settings file gets locked against writing after the start: saving fails quietly, the upload
// goes ahead with the values in memory, and the file keeps what it held (the album it names is
// not in the empty cloud, so the upload would have saved the root album instead).
TEST(BadFileMatrix, SettingsFileLockedAfterTheStart) {
    MatrixLog log("settings file and data folder");
    ASSERT_TRUE(UseShippedSkin());
    log.Begin("locked against writing after the start");
    std::wstring data = FreshFolder();
    std::wstring picture = data + L"\\picture.png";
    WriteBytes(picture, "picture");
    const std::string remembered = RememberedDemo("旅行", true, true);
    WriteBytes(data + L"\\config.txt", remembered);
    std::string outcome = "(none)";
    UserScript script;
    script.Then("panel", [] { return Panel() != nullptr; }, [&] { LockAgainstWriting(data + L"\\config.txt"); })
        .Then("result", [] { return ClickPanelUntil(kUploadButton, [] { return ResultKind() >= 0; }); },
              [&] {
                  outcome = ResultKind() == 0 ? "upload succeeded" : "upload failed";
                  ClickAt(ResultDialogShown()->GetHWND(), kResultClose);
              })
        .Then("every dialog closed", [] { return Dialogs().empty(); });
    bool ended = RunWorkflow(data, picture, script);
    Unlock();
    std::string file = ReadBytes(data + L"\\config.txt") == remembered ? "file kept" : "file changed";
    log.End("upload succeeded; file kept; workflow ends", outcome + "; " + file + "; " + (ended ? "workflow ends" : "stuck"));
}
