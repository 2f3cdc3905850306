/*
 * Times the upload panel's album drop-down with two panels side by side, one listing kFew albums
 * and one kMany, and reports the median of each step for both along with the memory one album
 * takes. Folders are made in two steps: the few panel opens after the first kFew exist and the
 * many panel after all kMany do. Each round then opens the list, scrolls it with the wheel and the
 * scroll bar, sends four keys and closes it again. SideBySide alternates the two panels, and every
 * step ends with a forced repaint.
 */
#include "win/ComboListBench.h"

#include "common/ResultTable.h"
#include "common/SideBySide.h"
#include "common/Stopwatch.h"
#include "win/ControllerIdle.h"

#include "dialogs/UploadPanel.h"
#include "settings/Settings.h"
#include "support/ManyFolders.h"
#include "support/UiTest.h"
#include "ui/controls/ComboUI.h"
#include "ui/controls/ComboWnd.h"
#include "ui/controls/ControlCast.h"
#include "ui/controls/ListLabelElementUI.h"
#include "ui/controls/ScrollBarUI.h"
#include "ui/controls/VerticalLayoutUI.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <windows.h>

namespace skybench {

namespace {
constexpr int kFew = 3000, kMany = 30000;

// Album names as people give them: a word and a number, Chinese and Latin mixed.
std::wstring AlbumName(int i) {
    static const wchar_t* const kWords[] = {L"旅行", L"家人", L"album", L"猫", L"Trip", L"风景"};
    wchar_t name[64];
    // Example: i = 8 takes word 8 % 6 = 2 and gives "album 00008"; the zero-padded number keeps
    // every name unique.
    swprintf(name, 64, L"%ls %05d", kWords[i % 6], i);
    return name;
}

bool MakeAlbums(const std::wstring& root, int from, int to) {
    std::vector<std::wstring> names;
    for (int i = from; i < to; ++i) names.push_back(AlbumName(i));
    return skytest::MakeFolders(root, names);
}

// Committed private memory of the process, from a walk of its address space (Wine answers the
// process memory counters with zeros).
size_t PrivateBytes() {
    size_t total = 0;
    MEMORY_BASIC_INFORMATION info;
    // The walk starts at address zero and jumps from region to region; it ends when VirtualQuery
    // fails past the top of the address space.
    for (const char* at = nullptr; VirtualQuery(at, &info, sizeof info) == sizeof info;
         at = static_cast<const char*>(info.BaseAddress) + info.RegionSize) {
        if (info.State == MEM_COMMIT && info.Type == MEM_PRIVATE) total += info.RegionSize;
        if (static_cast<const char*>(info.BaseAddress) + info.RegionSize < at) break;  // wrapped around
    }
    return total;
}

// One upload panel with its album list loaded from the development cloud, shown at x.
struct Panel {
    sky::UploadPanel* panel = nullptr;  // deletes itself with its window
    HWND window = nullptr;
    sky::ComboUI* combo = nullptr;
    int preselected = -1;

    bool Open(int x, const std::wstring& lastAlbum) {
        // Each wide unit is copied into a char16_t unchanged; on Windows both are 16-bit units.
        // The album is set before the panel is created, so the panel can select it when it loads.
        sky::Settings::Instance().lastAlbum = std::u16string(lastAlbum.begin(), lastAlbum.end());
        panel = new sky::UploadPanel();
        window = panel->CreateWnd(nullptr, L"", sky::SkinnedDialog::kDialogStyle, 0, x, 20, 0, 0);
        if (!window) return false;
        panel->SetUserName(u"demo");
        panel->PrepareToShow();
        SetWindowPos(window, nullptr, x, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
        // Messages are pumped until the panel has finished loading, for at most 120 s.
        if (!skytest::UiPumpUntil([&] { return !panel->IsLoading(); }, 120000)) return false;
        combo = sky::As<sky::ComboUI>(panel->Manager().ControlByName(u"albumcombo"));
        if (!combo) return false;
        preselected = combo->GetSelectedIndex();
        UpdateWindow(window);
        // Only a selection beyond the first item counts as loaded; RunRound returns to this index
        // at the start of every round.
        return preselected > 0;
    }
    // Returns null while the list is closed.
    HWND Popup() const { return combo->GetDropWindow() ? combo->GetDropWindow()->GetHWND() : nullptr; }
    POINT Box() const {
        RECT r = combo->GetBounds();
        // The centre of the combo's box, in the panel's client coordinates.
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
};

// The figures of one round on one panel, in milliseconds.
struct Key {
    UINT vk;
    const char* name;
};
const Key kKeys[] = {{VK_DOWN, "Down"}, {VK_NEXT, "PageDown"}, {VK_END, "End"}, {VK_HOME, "Home"}};
constexpr int kKeyCount = sizeof kKeys / sizeof kKeys[0];

struct Round {
    // open stays -1 when a round fails; RunRound also sets it when paging or closing fails, so
    // open alone tells whether the round worked.
    double open = -1, wheel = 0, page = 0, close = 0;
    double keys[kKeyCount] = {};
};

double Painted(HWND window, const Stopwatch& watch) {
    UpdateWindow(window);
    // GdiFlush sends GDI calls that are still batched, so the time includes the drawing itself.
    GdiFlush();
    return watch.Ms();
}

// A click on the box to the end of the open list's first paint.
double OpenList(Panel& p) {
    POINT box = p.Box();
    Stopwatch watch;
    SendMessageW(p.window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(box.x, box.y));
    SendMessageW(p.window, WM_LBUTTONUP, 0, MAKELPARAM(box.x, box.y));
    HWND popup = p.Popup();
    // If no drop window appeared after the click, the open failed.
    if (!popup) return -1;
    return Painted(popup, watch);
}

double Wheel(Panel& p) {
    HWND popup = p.Popup();
    RECT r;
    GetWindowRect(popup, &r);
    Stopwatch watch;
    // A wheel delta of minus one notch scrolls down; the point is given in screen coordinates, 40
    // by 20 pixels inside the popup.
    SendMessageW(popup, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)),
                 MAKELPARAM(r.left + 40, r.top + 20));
    return Painted(popup, watch);
}

// A click on the scroll bar's track below the thumb (above it at the end): one page.
double PageByScrollBar(Panel& p) {
    HWND popup = p.Popup();
    sky::ScrollBarUI* bar = p.combo->GetDropWindow()->Layout()->GetVerticalBar();
    // Without a visible bar there is no track to click, and the round counts as failed.
    if (!bar || !bar->IsVisible()) return -1;
    RECT thumb = bar->ThumbRect(), end = bar->Button2Rect(), start = bar->Button1Rect();
    int x = (thumb.left + thumb.right) / 2;
    // Example: with the thumb ending at y = 100 and the down button starting at 200, the click
    // lands at 102. When the thumb ends within 3 pixels of that button, the click goes 2 pixels
    // above the thumb instead, but never onto the up button.
    int y = thumb.bottom + 3 < end.top ? thumb.bottom + 2 : std::max<int>(start.bottom + 1, thumb.top - 2);
    Stopwatch watch;
    SendMessageW(popup, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageW(popup, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    return Painted(popup, watch);
}

double KeyStep(Panel& p, UINT key) {
    HWND popup = p.Popup();
    Stopwatch watch;
    SendMessageW(popup, WM_KEYDOWN, key, 1);
    return Painted(popup, watch);
}

// Return in the open list to the list gone and the panel repainted.
double CloseList(Panel& p) {
    HWND popup = p.Popup();
    Stopwatch watch;
    SendMessageW(popup, WM_KEYDOWN, VK_RETURN, 1);
    // The panel's repaint is timed only after the popup window is destroyed, for up to 60 s.
    if (!skytest::UiPumpUntil([&] { return !IsWindow(popup); }, 60000)) return -1;
    return Painted(p.window, watch);
}

Round RunRound(Panel& p) {
    Round r;
    // Each round starts from the same selection, so the wheel and the keys move from the same
    // place every time.
    p.combo->SelectIndex(p.preselected, false);
    UpdateWindow(p.window);
    r.open = OpenList(p);
    if (r.open < 0) return r;
    r.wheel = Wheel(p);
    r.page = PageByScrollBar(p);
    // The keys are sent in order Down, PageDown, End, Home; each one moves from where the previous
    // key left the selection.
    for (int k = 0; k < kKeyCount; ++k) r.keys[k] = KeyStep(p, kKeys[k].vk);
    r.close = CloseList(p);
    if (r.page < 0 || r.close < 0) r.open = -1;
    return r;
}

// field names the step to reduce, for example &Round::wheel.
double MedianOf(const std::vector<Round>& rounds, double Round::*field) {
    std::vector<double> v;
    for (const Round& r : rounds) v.push_back(r.*field);
    return SideBySide::Median(v);
}

double MedianOfKey(const std::vector<Round>& rounds, int key) {
    std::vector<double> v;
    for (const Round& r : rounds) v.push_back(r.keys[key]);
    return SideBySide::Median(v);
}

void Report(const std::string& what, double many, double few, double aim) {
    std::printf("combo, %s: %d albums %.2f ms   %d albums %.2f ms   ratio %.2f\n", what.c_str(), kMany, many, kFew, few,
                many / few);
    ResultTable::Row("album drop-down, " + what, ResultTable::Text("%d albums %.2f ms", kMany, many),
                     ResultTable::Text("%d albums %.2f ms", kFew, few), ResultTable::Text("%.2fx", many / few),
                     ResultTable::Text("< %.0f ms", aim), ResultTable::AtMost(many, aim, "ms"));
}

// Bytes a combo holds per album: private bytes grown while kMany items with album names are
// appended to a combo of no window.
double BytesPerAlbum() {
    // The names are built before the first reading, so their own memory is not counted.
    std::vector<std::u16string> names;
    for (int i = 0; i < kMany; ++i) {
        std::wstring n = AlbumName(i);
        names.emplace_back(n.begin(), n.end());
    }
    size_t before = PrivateBytes();
    auto* combo = new sky::ComboUI();
    for (const std::u16string& name : names) {
        auto* item = new sky::ListLabelElementUI();
        item->SetText(name);
        combo->Append(item);
    }
    size_t after = PrivateBytes();
    delete combo;
    return static_cast<double>(after - before) / kMany;
}
}  // namespace

bool ComboListBench::Run(int rounds, const std::wstring& albumRoot) {
    // Measured first, before any panel exists.
    double perAlbum = BytesPerAlbum();
    ControllerIdle idle;
    Panel few, many;
    Stopwatch making;
    bool ok = MakeAlbums(albumRoot, 0, kFew);
    double madeFew = making.Ms();
    // The few panel opens before the other folders are made, so it lists only the first kFew
    // albums.
    ok = ok && few.Open(660, AlbumName(kFew / 2)) && idle.Wait(120000);
    double loadedFew = making.Ms();
    ok = ok && MakeAlbums(albumRoot, kFew, kMany);
    double madeMany = making.Ms();
    ok = ok && many.Open(20, AlbumName(kMany / 2)) && idle.Wait(120000);
    std::printf("combo: %d albums made in %.1f s, the panel loaded in %.1f s; %d more made in %.1f s, the panel "
                "loaded in %.1f s\n",
                kFew, madeFew / 1000, (loadedFew - madeFew) / 1000, kMany - kFew, (madeMany - loadedFew) / 1000,
                (making.Ms() - madeMany) / 1000);
    // Each combo is expected to hold one item more than its albums.
    if (!ok || few.combo->Count() != kFew + 1 || many.combo->Count() != kMany + 1) {
        std::fprintf(stderr, "win_bench: the panels did not load their %d and %d albums\n", kFew, kMany);
        if (few.window) DestroyWindow(few.window);
        if (many.window) DestroyWindow(many.window);
        return false;
    }
    std::vector<Round> manyRounds, fewRounds;
    const int warmUp = 1;
    // The medians SideBySide returns are not used. Every round, warm-up included, is kept in the
    // vectors, so the warm-up rounds are removed further down.
    SideBySide::Run(
        SideBySide::Rounds(rounds), warmUp,
        [&] {
            manyRounds.push_back(RunRound(many));
            return manyRounds.back().open;
        },
        [&] {
            fewRounds.push_back(RunRound(few));
            return fewRounds.back().open;
        });
    DestroyWindow(many.window);
    DestroyWindow(few.window);
    idle.Wait();
    // Warm-up rounds are checked too: any failed round fails the whole benchmark.
    for (const Round& r : manyRounds) ok = ok && r.open >= 0;
    for (const Round& r : fewRounds) ok = ok && r.open >= 0;
    if (!ok) {
        std::fprintf(stderr, "win_bench: the album list did not open, scroll or close\n");
        return false;
    }
    manyRounds.erase(manyRounds.begin(), manyRounds.begin() + warmUp);
    fewRounds.erase(fewRounds.begin(), fewRounds.begin() + warmUp);

    Report("click on the box to the end of the open list's first paint", MedianOf(manyRounds, &Round::open),
           MedianOf(fewRounds, &Round::open), 50);
    Report("a wheel notch in the open list (selection and scroll) to the end of its repaint",
           MedianOf(manyRounds, &Round::wheel), MedianOf(fewRounds, &Round::wheel), 16);
    Report("a click on the scroll bar's track (one page) to the end of the repaint", MedianOf(manyRounds, &Round::page),
           MedianOf(fewRounds, &Round::page), 16);
    for (int k = 0; k < kKeyCount; ++k) {
        Report(ResultTable::Text("key %s in the open list to the end of its repaint", kKeys[k].name),
               MedianOfKey(manyRounds, k), MedianOfKey(fewRounds, k), 50);
    }
    Report("Return in the open list to the list gone and the panel repainted", MedianOf(manyRounds, &Round::close),
           MedianOf(fewRounds, &Round::close), 50);
    std::printf("combo: %.0f bytes of private memory per album in the drop-down (sizeof ListLabelElementUI %u)\n",
                perAlbum, static_cast<unsigned>(sizeof(sky::ListLabelElementUI)));
    ResultTable::Row("album drop-down: memory per album (item, its text and its slot)",
                     ResultTable::Text("%.0f bytes", perAlbum), "-", "-", "none (stated)", "-");
    return true;
}

}  // namespace skybench
