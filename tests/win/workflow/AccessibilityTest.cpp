// The dialogs as a screen reader meets them: through oleacc only (AccessibleObjectFromWindow,
// AccessibleChildren, the IAccessible it answers, WinEvent hooks), never through the framework's
// classes, with the real plug-in and the development cloud.
#include "host/userscript/AccessibleReader.h"
#include "support/DialogPlaces.h"
#include "support/UserScript.h"
#include "support/WinTest.h"
#include "support/WorkflowHost.h"
#include "base/TextConv.h"
#include "base/WinText.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace skytest;

namespace {
using Reader = AccessibleReader;

// The states a table compares: those a layout and the workflow decide. Hot and pressed follow the
// mouse, which the tests leave wherever the last click put it.
constexpr DWORD kCompared = STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_FOCUSED |
                            STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_CHECKED | STATE_SYSTEM_PROTECTED |
                            STATE_SYSTEM_DEFAULT | STATE_SYSTEM_READONLY | STATE_SYSTEM_LINKED |
                            STATE_SYSTEM_EXPANDED | STATE_SYSTEM_COLLAPSED | STATE_SYSTEM_SELECTED;

struct Row {
    LONG role;
    std::wstring name;
    DWORD state;
    std::wstring value;
    bool operator==(const Row& o) const {
        return role == o.role && name == o.name && state == o.state && value == o.value;
    }
};

std::string Utf8(const std::wstring& text) { return sky::TextConv::ToUtf8(sky::U16(text.c_str())); }

std::ostream& operator<<(std::ostream& out, const Row& r) {
    return out << "\n  {" << Utf8(Reader::RoleText(r.role)) << ", \"" << Utf8(r.name) << "\", "
               << Utf8(Reader::StateText(r.state)) << ", \"" << Utf8(r.value) << "\"}";
}

// What a screen reader reads of the window, in order: the shown children.
std::vector<Row> Table(HWND window) {
    std::vector<Row> rows;
    for (const Reader::Element& e : Reader::Children(window, true)) {
        rows.push_back({e.role, e.name, e.state & kCompared, e.value});
    }
    return rows;
}

DWORD StateOf(HWND window, const std::wstring& name) {
    for (const Reader::Element& e : Reader::Children(window, true)) {
        if (e.name == name) return e.state;
    }
    return 0;
}

// The value of the window's first shown child with that role.
std::wstring ValueOf(HWND window, LONG role) {
    for (const Reader::Element& e : Reader::Children(window, true)) {
        if (e.role == role) return e.value;
    }
    return L"";
}

// The default action of the shown child called name; the test fails when there is none.
void Act(HWND window, const std::wstring& name) {
    LONG child = Reader::FindChild(window, name);
    if (!child) {
        ADD_FAILURE() << "no child called " << Utf8(name);
        return;
    }
    EXPECT_EQ(Reader::DoDefaultAction(window, child), S_OK) << Utf8(name);
}

constexpr LONG kText = ROLE_SYSTEM_STATICTEXT, kButton = ROLE_SYSTEM_PUSHBUTTON, kLink = ROLE_SYSTEM_LINK,
               kEdit = ROLE_SYSTEM_TEXT, kCheck = ROLE_SYSTEM_CHECKBUTTON, kCombo = ROLE_SYSTEM_COMBOBOX,
               kProgress = ROLE_SYSTEM_PROGRESSBAR;
constexpr DWORD kRO = STATE_SYSTEM_READONLY, kTab = STATE_SYSTEM_FOCUSABLE, kFocus = STATE_SYSTEM_FOCUSED,
                kLinked = STATE_SYSTEM_LINKED, kDefault = STATE_SYSTEM_DEFAULT, kChecked = STATE_SYSTEM_CHECKED,
                kOff = STATE_SYSTEM_UNAVAILABLE;

// The login dialog as it opens with nothing remembered, but for the account, where the focus is
// (kFocus or 0 for each box) and the state of the remember box, which the steps change.
std::vector<Row> LoginRows(const std::wstring& account, DWORD accountFocus, DWORD passwordFocus, DWORD remember) {
    return {
        {kText, L"Pixvane版Skyrell上传工具", kRO, L""},
        {kButton, L"关闭", kTab, L""},
        {kText, L"用户登录", kRO, L""},
        {kLink, L"没有账号？立即注册", kTab | kLinked, L""},
        {kText, L"账号：", kRO, L""},
        {kEdit, L"账号", kTab | accountFocus, account},
        {kText, L"密码：", kRO, L""},
        {kEdit, L"密码", kTab | passwordFocus | STATE_SYSTEM_PROTECTED, L""},  // the password is never told
        {kLink, L"找回密码", kTab | kLinked, L""},
        {kCheck, L"记住密码", kTab | remember, L""},
        {kCheck, L"自动登录", kTab, L""},
        {kText, L"", kRO, L""},  // the status line, empty until a login runs
        {kButton, L"登录", kTab | kDefault, L""},
    };
}

class Accessibility : public testing::Test, public WorkflowHost {
protected:
    void SetUp() override {
        // A screen reader's process has COM, and so has the host of a real photo editor.
        ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
        OpenHost();
    }
    void TearDown() override {
        CloseHost();
        CoUninitialize();
    }
};

// WinEvents about children of client areas as a screen reader's hook gets them: the event, the
// window, and the name of the object it is about, read at once.
struct HeardEvent {
    DWORD event;
    HWND window;
    std::wstring name;
};
std::vector<HeardEvent> g_heard;

void CALLBACK Heard(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
    if (object != OBJID_CLIENT || child <= 0) return;
    g_heard.push_back({event, window, Reader::EventName(window, object, child)});
}

std::vector<std::wstring> HeardNames(DWORD event, HWND window) {
    std::vector<std::wstring> names;
    for (const HeardEvent& h : g_heard) {
        if (h.event == event && h.window == window) names.push_back(h.name);
    }
    return names;
}
}  // namespace

// Every dialog of an upload, read in order and worked only through default actions where a screen
// reader's user would: "记住密码" ticks, "登录" signs in, "新建子相册" and "新建" make an album,
// the album list opens and the root album (no sub-album) is chosen, "上传" uploads, "确定" ends.
TEST_F(Accessibility, EveryDialogReadsInTabOrderAndDefaultActionsDriveTheUpload) {
    cloud.Set(L"upload_rate", L"2500");  // about two seconds for the 5000 bytes
    std::vector<Row> loginOpened, loginFilled, panel, newAlbum, panelAfter, list, uploading, result;
    DWORD rememberBefore = 0;
    std::wstring loginName;
    UserScript script;
    script.Then("login dialog, focus in the account box", [] { return Login() && FocusIn(Login(), kAccountRect); },
                [&] {
                    loginOpened = Table(Login());
                    if (IAccessible* client = Reader::ClientOf(Login())) {
                        VARIANT self;
                        VariantInit(&self);
                        self.vt = VT_I4;
                        self.lVal = CHILDID_SELF;
                        BSTR name = nullptr;
                        if (client->get_accName(self, &name) == S_OK) loginName.assign(name, SysStringLen(name));
                        SysFreeString(name);
                        client->Release();
                    }
                    rememberBefore = StateOf(Login(), L"记住密码");
                    PostText(L"demo");
                })
        .Then("account typed", [] { return FocusText() == L"demo"; }, [] { PostKey(GetFocus(), VK_TAB); })
        .Then("focus in the password box", [] { return FocusIn(Login(), kPasswordRect); },
              [] { PostText(L"demo123"); })
        .Then("password typed", [] { return FocusText() == L"demo123"; }, [] { Act(Login(), L"记住密码"); })
        .Then("\"记住密码\" ticked", [] { return (StateOf(Login(), L"记住密码") & kChecked) != 0; },
              [&] {
                  loginFilled = Table(Login());
                  Act(Login(), L"登录");
              })
        .Then("signed in: the panel lists the albums, \"上传\" has the focus",
              [] { return !Login() && Panel() && (StateOf(Panel(), L"上传") & kFocus); },
              [&] {
                  panel = Table(Panel());
                  Act(Panel(), L"新建子相册");
              },
              100)
        .Then("new album dialog, focus in the name box", [] { return SmallDialog() && FocusIn(SmallDialog(), kNameRect); },
              [] { PostText(L"旅行照片"); })
        .Then("name typed", [] { return FocusText() == L"旅行照片"; },
              [&] {
                  newAlbum = Table(SmallDialog());
                  Act(SmallDialog(), L"新建");
              })
        .Then("the panel lists the new album and has it chosen",
              [] { return !SmallDialog() && Panel() && ValueOf(Panel(), kCombo) == L"旅行照片"; },
              [&] {
                  panelAfter = Table(Panel());
                  Act(Panel(), L"上传到Pixvane相册");
              },
              100)
        .Then("the album list is open", [] { return (StateOf(Panel(), L"上传到Pixvane相册") & STATE_SYSTEM_EXPANDED) != 0; },
              [&] {
                  HWND open = nullptr;
                  for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
                      wchar_t name[64] = L"";
                      GetClassNameW(w, name, 64);
                      if (IsWindowVisible(w) && std::wstring(name) == L"ComboWnd") open = w;
                  }
                  ASSERT_NE(open, nullptr);
                  list = Table(open);
                  Act(open, L"(未选子相册)");
              })
        .Then("the root album chosen, the list closed",
              [] {
                  return ValueOf(Panel(), kCombo) == L"(未选子相册)" &&
                         !(StateOf(Panel(), L"上传到Pixvane相册") & STATE_SYSTEM_EXPANDED);
              },
              [] { Act(Panel(), L"上传"); })
        .Then("uploading", [&] { return SmallDialog() && Reader::FindChild(SmallDialog(), L"取消上传") != 0; },
              [&] { uploading = Table(SmallDialog()); }, 300)
        .Then("result dialog", [] { return SmallDialog() && Reader::FindChild(SmallDialog(), L"确定") != 0; },
              [&] {
                  result = Table(SmallDialog());
                  Act(SmallDialog(), L"确定");
              })
        .Then("every dialog closed", [] { return Dialogs().empty(); });
    RunWorkflow(script);

    EXPECT_EQ(rememberBefore & kChecked, 0u);
    EXPECT_EQ(loginName, L"Pixvane版Skyrell上传工具");  // a frameless dialog: its caption line names it
    EXPECT_EQ(loginOpened, LoginRows(L"", kFocus, 0, 0));
    EXPECT_EQ(loginFilled, LoginRows(L"demo", 0, kFocus, kChecked));
    std::vector<Row> panelRows = {
        {kText, L"图片上传", kRO, L""},
        {kButton, L"关闭", kTab, L""},
        {kText, L"demo", kRO, L""},
        {kButton, L"切换用户/退出", kTab, L""},
        {kText, L"上传到Pixvane相册：", kRO, L""},
        // Only the root album (no sub-album chosen): nothing to choose, the box is off.
        {kCombo, L"上传到Pixvane相册", kOff | STATE_SYSTEM_COLLAPSED, L"(未选子相册)"},
        {kButton, L"新建子相册", kTab, L""},
        {kButton, L"上传", kTab | kFocus | kDefault, L""},
        {kButton, L"取消", kTab, L""},
    };
    EXPECT_EQ(panel, panelRows);
    EXPECT_EQ(newAlbum, (std::vector<Row>{
                            {kText, L"新建分类", kRO, L""},
                            {kButton, L"关闭", kTab, L""},
                            {kText, L"分类名称", kRO, L""},
                            {kEdit, L"分类名称", kTab | kFocus, L"旅行照片"},
                            {kButton, L"新建", kTab, L""},
                            {kButton, L"新建并上传", kTab, L""},
                        }));
    panelRows[5] = {kCombo, L"上传到Pixvane相册", kTab | STATE_SYSTEM_COLLAPSED, L"旅行照片"};
    EXPECT_EQ(panelAfter, panelRows);
    // The open list: the root album (no sub-album) and the new one, which is selected.
    EXPECT_EQ(list, (std::vector<Row>{
                        {ROLE_SYSTEM_LISTITEM, L"(未选子相册)", kTab, L""},
                        {ROLE_SYSTEM_LISTITEM, L"旅行照片", kTab | STATE_SYSTEM_SELECTED, L""},
                    }));
    ASSERT_EQ(uploading.size(), 5u);
    EXPECT_EQ(uploading[2], (Row{kText, L"上传进行中...", kRO, L""}));
    // Part of the picture is sent: the bar reads as a percentage, named by the line above it.
    EXPECT_EQ(uploading[3].role, kProgress);
    EXPECT_EQ(uploading[3].name, L"上传进行中...");
    EXPECT_TRUE(uploading[3].value.size() >= 2 && uploading[3].value.back() == L'%') << Utf8(uploading[3].value);
    EXPECT_EQ(uploading[4], (Row{kButton, L"取消上传", kTab | kFocus, L""}));
    EXPECT_EQ(result, (std::vector<Row>{
                          {kText, L"上传成功", kRO, L""},
                          {kButton, L"关闭", kTab, L""},
                          {kText, L"图片已经成功上传到Skyrell！", kRO, L""},
                          {kLink, L"如何使用Skyrell便捷下载备份相册?", kTab | kLinked, L""},
                          {kButton, L"确定", kTab | kFocus | kDefault, L""},
                          {kLink, L"打开我的Skyrell", kTab | kLinked, L""},
                      }));
    // What the actions did, seen outside the dialogs: the remembered sign-in and the picture in the
    // root album.
    EXPECT_NE(ReadBytes(data + L"\\config.txt").find("demo\r\n" + DemoDigest()), std::string::npos);
    EXPECT_EQ(ReadBytes(data + L"\\devcloud\\『Pixvane相册』\\picture.png"), std::string(5000, 'p'));
}

// A screen reader's hook hears the first focus (the account box) and the focus move with every Tab
// through the login dialog's ring, each naming the control that took it, and the alert when the
// password is wrong, which it reads out as the message itself.
TEST_F(Accessibility, FocusEventsFollowTabAndAWrongPasswordRaisesAnAlert) {
    g_heard.clear();
    HWINEVENTHOOK focusHook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, &Heard, 0, 0,
                                              WINEVENT_OUTOFCONTEXT);
    HWINEVENTHOOK alertHook = SetWinEventHook(EVENT_SYSTEM_ALERT, EVENT_SYSTEM_ALERT, nullptr, &Heard, 0, 0,
                                              WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(focusHook, nullptr);
    ASSERT_NE(alertHook, nullptr);
    const std::vector<std::wstring> walk = {L"账号", L"密码", L"找回密码", L"记住密码", L"自动登录",
                                            L"登录", L"没有账号？立即注册", L"账号"};
    HWND login = nullptr;
    UserScript script;
    script.Then("login dialog, focus in the account box", [] { return Login() && FocusIn(Login(), kAccountRect); },
                [&] { login = Login(); });
    for (size_t i = 0; i < walk.size(); ++i) {
        script.Then("focus event " + std::to_string(i + 1),
                    [&, i] { return HeardNames(EVENT_OBJECT_FOCUS, login).size() >= i + 1; },
                    [&, i] {
                        if (i + 1 < walk.size()) PostKey(GetFocus(), VK_TAB);
                    });
    }
    script.Then("focus back in the account box", [] { return FocusIn(Login(), kAccountRect); },
                [] { PostText(L"demo"); })
        .Then("account typed", [] { return FocusText() == L"demo"; }, [] { ClickAt(Login(), kPasswordBox); })
        .Then("focus in the password box", [] { return FocusIn(Login(), kPasswordRect); }, [] { PostText(L"wrong"); })
        .Then("password typed", [] { return FocusText() == L"wrong"; }, [] { PostKey(GetFocus(), VK_RETURN); })
        .Then("alert", [&] { return !HeardNames(EVENT_SYSTEM_ALERT, login).empty(); },
              [] { ClickAt(Login(), kRememberBox); })
        // The click lands on the box drawn over the check box's focus stand-in: the stand-in is heard.
        .Then("focus on the remember box",
              [&] { return HeardNames(EVENT_OBJECT_FOCUS, login).back() == L"记住密码"; },
              [] { PostKey(Login(), VK_ESCAPE); })
        .Then("login dialog closed", [] { return Login() == nullptr; });
    RunWorkflow(script);
    UnhookWinEvent(focusHook);
    UnhookWinEvent(alertHook);

    std::vector<std::wstring> focus = HeardNames(EVENT_OBJECT_FOCUS, login);
    ASSERT_GE(focus.size(), walk.size());
    focus.resize(walk.size());  // then the clicks into the password box and on the remember box
    EXPECT_EQ(focus, walk);
    EXPECT_EQ(HeardNames(EVENT_SYSTEM_ALERT, login), std::vector<std::wstring>{L"密码错误"});
}

// An object a screen reader holds outlives the dialog it came from: once the dialog has closed,
// every call answers that the object is disconnected, and nothing touches the dialog's freed controls.
TEST_F(Accessibility, AnObjectHeldAfterItsDialogClosedAnswersAnError) {
    IAccessible* held = nullptr;
    LONG countWhileOpen = 0;
    HRESULT count = S_OK, name = S_OK, action = S_OK, location = S_OK, hit = S_OK, navigate = S_OK;
    UserScript script;
    script.Then("login dialog", [] { return Login() && FocusIn(Login(), kAccountRect); },
                [&] {
                    held = Reader::ClientOf(Login());
                    if (held) held->get_accChildCount(&countWhileOpen);
                    PostKey(Login(), VK_ESCAPE);
                })
        .Then("login dialog closed", [] { return Login() == nullptr; });
    RunWorkflow(script);
    ASSERT_NE(held, nullptr);
    EXPECT_GT(countWhileOpen, 0);
    LONG n = -1;
    count = held->get_accChildCount(&n);
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = 1;
    BSTR text = nullptr;
    name = held->get_accName(child, &text);
    action = held->accDoDefaultAction(child);
    LONG x, y, w, h;
    location = held->accLocation(&x, &y, &w, &h, child);
    VARIANT out;
    VariantInit(&out);
    hit = held->accHitTest(10, 10, &out);
    navigate = held->accNavigate(NAVDIR_FIRSTCHILD, child, &out);
    held->Release();
    for (HRESULT hr : {count, name, action, location, hit, navigate}) EXPECT_EQ(hr, CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(text, nullptr);
}

// Where a screen reader finds the login dialog's controls: places on the screen that are where the
// user sees them, hit-tests that answer the control under a point (the remember box answers for its
// check box), navigation in Tab order and by direction, and focus given by selection.
TEST_F(Accessibility, PlacesHitTestsNavigationAndFocusAgreeWithTheScreen) {
    struct Place {
        POINT client;          // a point of the dialog's client area (support/DialogPlaces.h)
        const wchar_t* child;  // the child a screen reader finds there
    };
    const Place places[] = {{kLoginButton, L"登录"}, {kRememberBox, L"记住密码"}, {kAccountBox, L"账号"},
                            {kRecoverLink, L"找回密码"}, {kCloseButton, L"关闭"}};
    std::vector<std::wstring> located, hit;
    std::wstring next, down, first;
    RECT loginButton = {};
    HRESULT select = E_FAIL;
    std::wstring native;
    LONG nativeRole = 0, nativeState = 0;
    UserScript script;
    script.Then("login dialog, focus in the account box", [] { return Login() && FocusIn(Login(), kAccountRect); },
                [&] {
                    HWND login = Login();
                    IAccessible* client = Reader::ClientOf(login);
                    ASSERT_NE(client, nullptr);
                    auto nameOf = [&](const VARIANT& v) {
                        BSTR text = nullptr;
                        std::wstring name;
                        if (v.vt == VT_I4 && client->get_accName(v, &text) == S_OK) name.assign(text, SysStringLen(text));
                        SysFreeString(text);
                        return name;
                    };
                    auto child = [](LONG id) {
                        VARIANT v;
                        VariantInit(&v);
                        v.vt = VT_I4;
                        v.lVal = id;
                        return v;
                    };
                    for (const Place& p : places) {
                        POINT screen = p.client;
                        ClientToScreen(login, &screen);
                        LONG x = 0, y = 0, w = 0, h = 0;
                        client->accLocation(&x, &y, &w, &h, child(Reader::FindChild(login, p.child)));
                        RECT r = {x, y, x + w, y + h};
                        if (PtInRect(&r, screen)) located.push_back(p.child);
                        if (std::wstring(p.child) == L"登录") loginButton = r;
                        VARIANT at;
                        VariantInit(&at);
                        client->accHitTest(screen.x, screen.y, &at);
                        hit.push_back(nameOf(at));
                    }
                    VARIANT to;
                    VariantInit(&to);
                    client->accNavigate(NAVDIR_NEXT, child(Reader::FindChild(login, L"账号")), &to);
                    next = nameOf(to);
                    client->accNavigate(NAVDIR_DOWN, child(Reader::FindChild(login, L"账号")), &to);
                    down = nameOf(to);
                    client->accNavigate(NAVDIR_FIRSTCHILD, child(CHILDID_SELF), &to);
                    first = nameOf(to);
                    select = client->accSelect(SELFLAG_TAKEFOCUS, child(Reader::FindChild(login, L"密码")));
                    client->Release();
                })
        .Then("focus in the password box", [] { return FocusIn(Login(), kPasswordRect); },
              [&] {
                  // The keyboard focus is in the box's native window now: a screen reader following
                  // it reads that window's object, which must carry the box's name.
                  if (IAccessible* object = Reader::ClientOf(GetFocus())) {
                      VARIANT self;
                      VariantInit(&self);
                      self.vt = VT_I4;
                      self.lVal = CHILDID_SELF;
                      BSTR text = nullptr;
                      if (object->get_accName(self, &text) == S_OK) native.assign(text, SysStringLen(text));
                      SysFreeString(text);
                      VARIANT role;
                      VariantInit(&role);
                      if (object->get_accRole(self, &role) == S_OK && role.vt == VT_I4) nativeRole = role.lVal;
                      VARIANT state;
                      VariantInit(&state);
                      if (object->get_accState(self, &state) == S_OK && state.vt == VT_I4) nativeState = state.lVal;
                      object->Release();
                  }
                  PostKey(Login(), VK_ESCAPE);
              })
        .Then("login dialog closed", [] { return Login() == nullptr; });
    RunWorkflow(script);
    std::vector<std::wstring> all;
    for (const Place& p : places) all.push_back(p.child);
    EXPECT_EQ(located, all);  // each control's place holds the point where the user sees it
    EXPECT_EQ(hit, all);
    // The login button's layout size (pos="120,124,207,150") at 96 DPI.
    EXPECT_EQ(loginButton.right - loginButton.left, 87);
    EXPECT_EQ(loginButton.bottom - loginButton.top, 26);
    EXPECT_EQ(next, L"密码：");    // Tab order: the label before the password box
    EXPECT_EQ(down, L"密码");      // straight below the account box
    EXPECT_EQ(first, L"Pixvane版Skyrell上传工具");
    EXPECT_EQ(select, S_OK);
    EXPECT_EQ(native, L"密码");
    EXPECT_EQ(nativeRole, ROLE_SYSTEM_TEXT);
    EXPECT_EQ(nativeState & (STATE_SYSTEM_PROTECTED | STATE_SYSTEM_FOCUSED), STATE_SYSTEM_PROTECTED | STATE_SYSTEM_FOCUSED);
}

// A failed upload: the result dialog's failure form reads as a screen reader needs it (the reason,
// the close button focused as the dialog opens, "重试"), and its reason is raised as an alert so
// that it is read out at once.
TEST_F(Accessibility, AFailedUploadIsReadAndAnnouncedAsAnAlert) {
    Remember("demo", DemoDigest(), true, true);
    cloud.Set(L"upload", L"2002");
    g_heard.clear();
    HWINEVENTHOOK alertHook = SetWinEventHook(EVENT_SYSTEM_ALERT, EVENT_SYSTEM_ALERT, nullptr, &Heard, 0, 0,
                                              WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(alertHook, nullptr);
    HWND result = nullptr;
    std::vector<Row> rows;
    UserScript script;
    script.Then("panel ready", [] { return Panel() && (StateOf(Panel(), L"上传") & kFocus); },
                [] { Act(Panel(), L"上传"); })
        .Then("result dialog: failed", [] { return SmallDialog() && Reader::FindChild(SmallDialog(), L"重试") != 0; },
              [&] {
                  result = SmallDialog();
                  rows = Table(result);
              })
        .Then("alert", [&] { return !HeardNames(EVENT_SYSTEM_ALERT, result).empty(); },
              [] { Act(SmallDialog(), L"关闭"); })
        .Then("every dialog closed", [] { return Dialogs().empty(); });
    RunWorkflow(script);
    UnhookWinEvent(alertHook);
    const std::wstring reason = L"图片上传到Skyrell失败！网络错误";
    EXPECT_EQ(rows, (std::vector<Row>{
                        {kText, L"上传失败", kRO, L""},
                        {kButton, L"关闭", kTab | kFocus, L""},
                        {kText, reason, kRO, L""},
                        {kButton, L"重试", kTab, L""},
                    }));
    EXPECT_EQ(HeardNames(EVENT_SYSTEM_ALERT, result), std::vector<std::wstring>{reason});
}
