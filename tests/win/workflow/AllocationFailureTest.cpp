// No allocation failure takes the host down. The plug-in's allocation-failure build
// (skyrell_cloud_alloctest.dll: the shipped code with an allocator that fails the allocation it is
// armed for) first runs one whole workflow unarmed and counts its allocations T: Init, the
// automatic login with remembered settings, the upload panel, the upload, the result confirmed,
// UnInit. Then, for N in 1..T, in this same process: the DLL is loaded, armed for N, Init, Upload
// with a tolerant user, a second Upload with nothing failing, UnInit, unloaded. Every call must
// return, no dialog may stay open, the host must get its window back, the plug-in must open its
// dialogs again, nothing of it may be left after UnInit, and the process must hold what it held
// before the round. The sweep is split into slices, a test (and a process) each, that take every
// fourth point. Figures: printed, and in build/win32/leak-figures/allocation-failures-K.txt.
#include "support/DialogPlaces.h"
#include "support/MatrixLog.h"
#include "support/PluginWindows.h"
#include "support/ProcessCounters.h"
#include "support/TolerantUser.h"
#include "support/UserScript.h"
#include "support/Watchdog.h"
#include "support/WinTest.h"
#include "support/WorkflowHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

using namespace skytest;

namespace {

constexpr wchar_t kDllName[] = L"skyrell_cloud_alloctest.dll";
using Where = TolerantUser::Where;

// The sweep takes every allocation of the workflow (T is about 1,100; a round takes about a fifth
// of a second), shared out among kSlices tests that each take every kSlices-th, so that each
// meets every part of the workflow and stays within about a minute. Should the workflow grow past
// kMaxPoints allocations, the points are spread evenly over it, kMaxPoints in all.
constexpr int kSlices = 4;
constexpr long kMaxPoints = 2000;
// Init, the two Uploads and UnInit of a round return well within this, or the process ends with a
// message (nothing else could report a call that never comes back).
constexpr DWORD kWatchdogMs = 40000;
// The second Upload of a round must open a dialog within this.
constexpr DWORD kAgainMs = 3000;
// What a load and unload of the DLL may leave in the heap whatever happens inside: the C++
// runtime's emergency exception pool (18944 bytes; the DLL links the runtime statically, and the
// runtime never frees it) and a few hundred bytes of the loader's own. Anything of ours that
// outlives the module (the skin package did) comes on top.
constexpr long kLoadCycleBytes = 20 * 1024;
// Heap bytes an armed round may leave beyond the unarmed one: the runtime's per-thread exception
// state (12 bytes, made by the first exception a loaded copy throws, freed only with the thread)
// and the few bytes that Wine's heaps move from round to round (4 at most, measured). A lost block
// of more than about 20 bytes shows: any string past its inline room, a list's storage, a control,
// an image, a request.
constexpr long kHeapSlack = 32;

using ArmFn = void (*)(long);
using CountFn = long (*)();

// What one round did.
struct Round {
    long failAt = 0;
    long allocations = 0;  // counted by the DLL from arming to UnInit, the failed one included
    Where furthest = Where::kNothing;
    bool confirmed = false;  // the tolerant user confirmed a result: the workflow ran to its end
    bool uploaded = false;
    int closedStuck = 0;
    long heapGrowth = 0;   // heap bytes in use after the round, less before
    std::string problem;   // what the round left wrong: dialogs, windows, classes, the host disabled
    std::string moved;     // figures that did not come back: windows, GDI objects, heap
    std::string movedFirst;  // what moved in a first run that the second run gave back
};

// The figures a round must give back: windows, GDI objects other than regions (Wine's DC cache
// holds a varying few of those, whatever the plug-in does) and heap bytes.
struct Held {
    int gdi = 0, windows = 0;
    size_t heap = 0;
    static Held Now() {
        ProcessCounters c = ProcessCounters::Quick();
        return {c.gdiObjects - c.gdiRegions, c.windows, c.heapBytes};
    }
};

void Add(std::string& to, const std::string& what) {
    if (!what.empty()) to += (to.empty() ? "" : "; ") + what;
}

std::string ClassNames(const std::vector<HWND>& windows) {
    std::string names;
    for (HWND window : windows) {
        wchar_t name[64] = {};
        GetClassNameW(window, name, 64);
        names += " " + Utf8(std::wstring(name));
    }
    return names;
}

// Dispatches whatever is waiting (posted clean-ups, timers already due), then returns.
void PumpPending() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

class AllocationFailure : public testing::TestWithParam<int>, public WorkflowHost {
protected:
    void SetUp() override {
        OpenHost();
        cloudPicture_ = data + L"\\devcloud\\『Pixvane相册』\\picture.png";
    }
    void TearDown() override { CloseHost(); }

    // Loads the DLL, arms it (0: nothing fails), runs Init, Upload, Upload again and UnInit,
    // unloads it, and compares what the process holds with what it held before.
    Round RunRound(long failAt) {
        Round round;
        round.failAt = failAt;
        Remember("demo", DemoDigest(), true, true);  // a failed round may have changed them
        cloud.Set(L"reset", L"");
        DeleteFileW(cloudPicture_.c_str());
        PumpPending();
        Held before = Held::Now();

        Plugin plugin(BinFolder() + L"\\" + kDllName);
        HMODULE module = plugin.module();
        ArmFn arm = nullptr;
        CountFn count = nullptr;
        if (module) {
            arm = reinterpret_cast<ArmFn>(reinterpret_cast<void*>(GetProcAddress(module, "SkyAllocFailAt")));
            count = reinterpret_cast<CountFn>(reinterpret_cast<void*>(GetProcAddress(module, "SkyAllocCount")));
        }
        if (!arm || !count) {
            round.problem = "the allocation-failure build did not load";
            return round;
        }
        {
            Watchdog watchdog("allocation " + std::to_string(failAt) + ": Init, Upload or UnInit", kWatchdogMs);
            TolerantUser user(cloud);
            arm(failAt);
            plugin.Init(1, data);
            user.Start();
            SetForegroundWindow(host);
            plugin.Upload(picture);
            user.Stop();
            round.allocations = count();
            round.furthest = user.Furthest();
            round.confirmed = user.Confirmed();
            round.closedStuck = user.ClosedStuck();
            round.uploaded = Exists(cloudPicture_);
            if (user.GaveUp()) Add(round.problem, "dialogs still running after the user gave up");
            if (!Dialogs().empty()) Add(round.problem, "dialogs left open after Upload returned");
            if (!IsWindowEnabled(host)) Add(round.problem, "host window disabled");

            // The failure ended only its own operation: with nothing failing any more, the
            // plug-in opens the workflow's first dialog again.
            arm(0);
            UserScript again(kAgainMs);
            again.Then("a dialog again", [] { return !Dialogs().empty(); }, [] { CloseDialogs(); })
                .Then("closed", [] { return Dialogs().empty(); });
            again.Start();
            SetForegroundWindow(host);
            plugin.Upload(picture);
            again.StopAndCatchUp();
            if (!again.Finished()) Add(round.problem, "the next Upload: " + again.Failure());
            plugin.UnInit();
        }
        // Checked before unloading: a window or class left behind would call into a module that
        // is gone.
        std::vector<HWND> left = PluginWindows();
        if (!left.empty()) Add(round.problem, "plug-in windows left after UnInit:" + ClassNames(left));
        WNDCLASSW wc;
        if (GetClassInfoW(module, L"SkyrellGuiFoundation", &wc)) Add(round.problem, "dialog class still registered");
        if (GetClassInfoW(GetModuleHandleW(nullptr), L"SkyrellCloudController", &wc)) {
            Add(round.problem, "controller class still registered");
        }
        // Whatever is left goes while its code is still there, so that the next round starts
        // from a process without it.
        for (HWND window : left) DestroyWindow(window);
        FreeLibrary(module);
        if (GetModuleHandleW(kDllName)) Add(round.problem, "the DLL stays loaded after FreeLibrary");
        PumpPending();
        cloud.Set(L"reset", L"");  // the cloud's call log of the round
        Held after = Held::Now();
        if (after.windows != before.windows) {
            Add(round.moved, "windows " + std::to_string(before.windows) + " -> " + std::to_string(after.windows));
        }
        if (after.gdi != before.gdi) {
            Add(round.moved, "GDI objects " + std::to_string(before.gdi) + " -> " + std::to_string(after.gdi));
        }
        round.heapGrowth = static_cast<long>(after.heap) - static_cast<long>(before.heap);
        if (unarmedGrowth_ >= 0 && round.heapGrowth > unarmedGrowth_ + kHeapSlack) {
            Add(round.moved, "heap grew by " + std::to_string(round.heapGrowth - unarmedGrowth_) +
                                 " bytes more than unarmed");
        }
        return round;
    }

    // An armed round. When only figures moved, it runs again: a leak repeats, while a cache that
    // the process fills once (Wine's, on a path the earlier rounds had not taken) does not. What
    // moved both times becomes a problem; once tells that the figures moved only the first time.
    Round RunArmedRound(long failAt, bool& once) {
        once = false;
        Round round = RunRound(failAt);
        if (round.moved.empty() || !round.problem.empty()) {
            Add(round.problem, round.moved);
            return round;
        }
        Round again = RunRound(failAt);
        once = again.moved.empty();
        if (once) again.movedFirst = round.moved;
        Add(again.problem, again.moved);
        return again;
    }

    std::wstring cloudPicture_;
    long unarmedGrowth_ = -1;  // heap left by the unarmed round; -1 until it ran
};

// Every allocation 1..total, or kMaxPoints spread evenly over it.
std::vector<long> SweepPoints(long total, long& step) {
    step = (total + kMaxPoints - 1) / kMaxPoints;
    std::vector<long> points;
    for (long n = 1; n <= total; n += step) points.push_back(n);
    return points;
}

void WriteFigures(int slice, const std::vector<std::string>& lines) {
    std::wstring folder = BinFolder() + L"\\..\\leak-figures";
    CreateDirectoryW(folder.c_str(), nullptr);
    std::ofstream out((folder + L"\\allocation-failures-" + std::to_wstring(slice) + L".txt").c_str());
    for (const std::string& line : lines) out << line << "\n";
}

TEST_P(AllocationFailure, EveryAllocationFailingOnceLeavesTheHostRunningAndNothingBehind) {
    const int slice = GetParam();
    // The first rounds fill the process's caches (fonts, Wine's tables for the windows and the
    // edit control): a whole workflow, and one whose Init fails at once, so that its login dialog
    // waits for typing.
    RunRound(0);
    RunRound(1);
    // The unarmed round: the count of allocations T, and what a load and unload leaves anyway.
    Round full = RunRound(0);
    ASSERT_EQ(full.problem + full.moved, "");
    ASSERT_TRUE(full.confirmed && full.uploaded) << "the unarmed workflow did not reach its end";
    EXPECT_LE(full.heapGrowth, kLoadCycleBytes);
    unarmedGrowth_ = full.heapGrowth;
    const long total = full.allocations;
    long step = 1;
    std::vector<long> all = SweepPoints(total, step);
    std::vector<long> mine;
    for (size_t i = slice; i < all.size(); i += kSlices) mine.push_back(all[i]);

    std::vector<Round> rounds;
    rounds.reserve(mine.size());  // the figures must not grow the heap while it is counted
    int survived = 0, reached = 0, endedEarly = 0, stuck = 0, once = 0;
    int endedAt[5] = {};
    long worstExcess = 0;
    DWORD start = GetTickCount();
    for (long n : mine) {
        std::printf("[ ROUND ] allocation %ld of %ld\n", n, total);
        std::fflush(stdout);
        bool movedOnce = false;
        Round round = RunArmedRound(n, movedOnce);
        EXPECT_EQ(round.problem, "") << "allocation " << n << " failing";
        survived += round.problem.empty();
        reached += round.allocations >= n;
        once += movedOnce;
        stuck += round.closedStuck > 0;
        if (!round.confirmed) {
            ++endedEarly;
            ++endedAt[static_cast<int>(round.furthest)];
        }
        worstExcess = std::max(worstExcess, round.heapGrowth - full.heapGrowth);
        rounds.push_back(round);
    }
    DWORD took = GetTickCount() - start;

    std::vector<std::string> lines;
    lines.push_back("Allocation failure sweep, slice " + std::to_string(slice + 1) + " of " + std::to_string(kSlices) +
                    ": in each round one allocation of the plug-in fails (Init, Upload, UnInit)");
    lines.push_back("  allocations of the unarmed workflow T: " + std::to_string(total) + "; points: every " +
                    (step == 1 ? std::string("allocation") : std::to_string(step) + "th allocation") + ", " +
                    std::to_string(all.size()) + " in all; this slice: every " + std::to_string(kSlices) +
                    "th point from point " + std::to_string(slice + 1));
    lines.push_back("  rounds: " + std::to_string(rounds.size()) + " in " + std::to_string(took / 1000) +
                    " s; survived: " + std::to_string(survived) + "; the armed allocation reached: " +
                    std::to_string(reached) + "; ended before a result was confirmed: " + std::to_string(endedEarly) +
                    "; a dialog closed as stuck: " + std::to_string(stuck) +
                    "; figures moved the first time only: " + std::to_string(once));
    std::string where = "  the early ends by the furthest dialog shown:";
    for (int i = 0; i < 5; ++i) {
        where += std::string(" ") + TolerantUser::Name(static_cast<Where>(i)) + " " + std::to_string(endedAt[i]) + ";";
    }
    lines.push_back(where);
    lines.push_back("  heap left by a load and unload, unarmed: " + std::to_string(full.heapGrowth) +
                    " bytes; most an armed round left beyond that: " + std::to_string(worstExcess) +
                    " bytes (allowed " + std::to_string(kHeapSlack) + ")");
    lines.push_back("  N: allocations counted, furthest dialog, result confirmed or ended early, problem");
    for (const Round& r : rounds) {
        lines.push_back("    " + std::to_string(r.failAt) + ": " + std::to_string(r.allocations) + ", " +
                        TolerantUser::Name(r.furthest) + (r.confirmed ? ", confirmed" : ", ended early") +
                        (r.closedStuck ? ", a dialog closed as stuck" : "") +
                        (r.movedFirst.empty() ? "" : ", the first run only: " + r.movedFirst) +
                        (r.problem.empty() ? "" : ", " + r.problem));
    }
    for (size_t i = 0; i < 5; ++i) std::printf("%s\n", lines[i].c_str());
    WriteFigures(slice + 1, lines);
}

INSTANTIATE_TEST_SUITE_P(Slices, AllocationFailure, testing::Range(0, kSlices));

}  // namespace
