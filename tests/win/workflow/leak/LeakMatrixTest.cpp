// A hundred workflows in a row in one process, through the real plug-in and the development
// cloud (success, failure, cancel and switch user in turn), and a hundred Init/UnInit cycles: what
// the process holds must stay flat once the first few have warmed every cache. The figures go to
// build/win32/leak-figures/.
#include "support/DialogPlaces.h"
#include "support/ProcessCounters.h"
#include "support/UserScript.h"
#include "support/WinTest.h"
#include "support/WorkflowHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>

using namespace skytest;

namespace {
constexpr int kRounds = 100;
constexpr int kWarmUp = 10;
// Allowed growth from rounds 7-10 to rounds 97-100. A leak of one object or of 2 KB per round,
// 90 rounds long, is far above these.
constexpr int kObjectSlack = 3;
constexpr size_t kHeapSlack = 48 * 1024;
constexpr size_t kPrivateSlack = 128 * 1024;

enum class Kind { Success, Failure, Cancel, SwitchUser };
const char* Name(Kind kind) {
    switch (kind) {
        case Kind::Success: return "success";
        case Kind::Failure: return "failure";
        case Kind::Cancel: return "cancel";
        default: return "switch user";
    }
}

class LeakMatrix : public testing::Test, public WorkflowHost {
protected:
    void SetUp() override { OpenHost(); }
    void TearDown() override { CloseHost(); }

    // The user's part of one workflow of the kind; the settings hold the demo account with both
    // login options on before and after it.
    void Script(UserScript& script, Kind kind) {
        HWND* uploading = &uploadingWindow;
        *uploading = nullptr;
        switch (kind) {
            case Kind::Success:
            case Kind::Failure:
                script.Then("uploading", [] { return ClickPanelUntil(kUploadButton, [] { return SmallDialog() != nullptr; }); },
                            [=] { *uploading = SmallDialog(); })
                    .Then("result", [=] { return SmallDialog() && SmallDialog() != *uploading; },
                          [&script, kind] {
                              // A round of the wrong outcome would measure the other path twice.
                              if (ShowsSuccess(SmallDialog()) != (kind == Kind::Success)) {
                                  return script.Fail(std::string("the result shows ") +
                                                     (kind == Kind::Success ? "a failure" : "a success"));
                              }
                              ClickAt(SmallDialog(), kResultClose);
                          });
                break;
            case Kind::Cancel:
                script.Then("uploading", [] { return ClickPanelUntil(kUploadButton, [] { return SmallDialog() != nullptr; }); },
                            [] { ClickAt(SmallDialog(), kCancelUpload); })
                    .Then("back in the panel", [] { return !SmallDialog() && Panel() && IsWindowEnabled(Panel()); },
                          [] { ClickAt(Panel(), kPanelClose); });
                break;
            case Kind::SwitchUser:
                script.Then("panel", [] { return Panel() && IsWindowEnabled(Panel()); }, [] { ClickAt(Panel(), kUserQuit); })
                    .Then("login again", [] { return !Panel() && Login() && FocusIn(Login(), kAccountRect); },
                          [] { PostText(L"demo"); })
                    .Then("account typed", [] { return FocusText() == L"demo"; }, [] { ClickAt(Login(), kPasswordBox); })
                    .Then("password box", [] { return FocusIn(Login(), kPasswordRect); }, [] { PostText(L"demo123"); })
                    .Then("password typed", [] { return FocusText() == L"demo123"; },
                          [] { ClickAt(Login(), kAutoLoginBox); })  // both options on again
                    .Then("options set", After(60), [] { ClickAt(Login(), kLoginButton); })
                    .Then("new panel", [] { return !Login() && Panel() && IsWindowEnabled(Panel()); },
                          [] { ClickAt(Panel(), kPanelClose); });
                break;
        }
    }
    // The development cloud's state for the kind, set before the workflow and reset after it.
    void Prepare(Kind kind) {
        cloud.Set(L"reset", L"");
        if (kind == Kind::Failure) cloud.Set(L"upload", L"2002");
        if (kind == Kind::Cancel) cloud.Set(L"upload_rate", L"2000");
    }
    // Lets posted clean-ups run, empties the cloud's call log, then counts.
    ProcessCounters Settle() {
        PumpFor(30);
        cloud.Set(L"reset", L"");
        return ProcessCounters::Now();
    }

    HWND uploadingWindow = nullptr;
};

// The highest figures over rounds [from, to): one of each kind of workflow, so that a kind that
// holds more while it runs (a cancelled upload's buffer, freed by the next round) is compared with
// itself.
ProcessCounters Peak(const std::vector<ProcessCounters>& rounds, size_t from, size_t to) {
    ProcessCounters peak = rounds[from];
    for (size_t i = from + 1; i < to; ++i) {
        const ProcessCounters& c = rounds[i];
        peak.gdiObjects = std::max(peak.gdiObjects, c.gdiObjects);
        peak.windows = std::max(peak.windows, c.windows);
        peak.kernelHandles = std::max(peak.kernelHandles, c.kernelHandles);
        peak.heapBytes = std::max(peak.heapBytes, c.heapBytes);
        peak.privateBytes = std::max(peak.privateBytes, c.privateBytes);
    }
    return peak;
}

// Rounds 7 to 10 against rounds 97 to 100.
void ExpectFlat(const std::vector<ProcessCounters>& rounds) {
    ProcessCounters warm = Peak(rounds, kWarmUp - 4, kWarmUp);
    ProcessCounters last = Peak(rounds, rounds.size() - 4, rounds.size());
    EXPECT_LE(last.gdiObjects, warm.gdiObjects + kObjectSlack);
    EXPECT_LE(last.windows, warm.windows + kObjectSlack);
    EXPECT_LE(last.kernelHandles, warm.kernelHandles + kObjectSlack);
    EXPECT_LE(last.heapBytes, warm.heapBytes + kHeapSlack);
    EXPECT_LE(last.privateBytes, warm.privateBytes + kPrivateSlack);
}

void WriteFigures(const wchar_t* file, const char* title, const ProcessCounters& before,
                  const std::vector<ProcessCounters>& after) {
    std::wstring folder = BinFolder() + L"\\..\\leak-figures";
    CreateDirectoryW(folder.c_str(), nullptr);
    std::ofstream out((folder + L"\\" + file).c_str());
    out << title << "\n";
    out << "  before:      " << before.Line() << "\n";
    out << "  after 1:     " << after.front().Line() << "\n";
    out << "  after " << kWarmUp << ":    " << after[kWarmUp - 1].Line() << "\n";
    out << "  after " << after.size() << ":   " << after.back().Line() << "\n";
    out << "  heap bytes in use after each round:";
    for (size_t i = 0; i < after.size(); ++i) out << (i % 10 ? " " : "\n   ") << after[i].heapBytes;
    out << "\n";
}
}  // namespace

TEST_F(LeakMatrix, AHundredMixedWorkflowsLeaveTheProcessFlat) {
    Remember("demo", DemoDigest(), true, true);
    ASSERT_TRUE(plugin.loaded());
    ProcessCounters before = ProcessCounters::Now();
    ASSERT_EQ(plugin.Init(1, data), 0);
    std::vector<ProcessCounters> after;
    after.reserve(kRounds);  // the figures themselves must not grow the heap while counting
    const Kind kinds[] = {Kind::Success, Kind::Failure, Kind::Cancel, Kind::SwitchUser};
    for (int round = 0; round < kRounds; ++round) {
        Kind kind = kinds[round % 4];
        Prepare(kind);
        UserScript script;
        Script(script, kind);
        ASSERT_TRUE(UploadOnce(script)) << "round " << round << " (" << Name(kind) << "): " << script.Failure();
        after.push_back(Settle());
    }
    EXPECT_EQ(plugin.UnInit(), 0);
    WriteFigures(L"workflows.txt", "100 workflows (success, failure, cancel, switch user in turn), counted after each Upload returned:",
                 before, after);
    ExpectFlat(after);
    // The successful rounds really uploaded.
    EXPECT_TRUE(Exists(data + L"\\devcloud\\『Pixvane相册』\\picture.png"));
}

TEST_F(LeakMatrix, AHundredInitUnInitCyclesLeaveTheProcessFlat) {
    ASSERT_TRUE(plugin.loaded());
    ProcessCounters before = ProcessCounters::Now();
    std::vector<ProcessCounters> after;
    after.reserve(kRounds);  // the figures themselves must not grow the heap while counting
    for (int round = 0; round < kRounds; ++round) {
        ASSERT_EQ(plugin.Init(1, data), 0);
        ASSERT_EQ(plugin.UnInit(), 0);
        after.push_back(Settle());
    }
    WriteFigures(L"init-uninit.txt", "100 Init/UnInit cycles, counted after each UnInit:", before, after);
    ExpectFlat(after);
}
