/*
 * Copies the skin zip out of the program's resource, lists its 1x PNG members, and times opening
 * the package and decoding every image into a fresh cache, or only reading each member's bytes,
 * against a strided pass over the same package bytes. Run first requires exactly kImages names and
 * one successful decoding pass, then compares at 100% and at four larger DPIs, each against the
 * 100% decode. g_sink gathers byte counts so the reads have a visible result, and Run fails when
 * it stays zero.
 */
#include "win/SkinPackageBench.h"

#include "common/ResultTable.h"
#include "common/SideBySide.h"
#include "common/Stopwatch.h"

#include "base/ProgramModule.h"
#include "ui/core/DisplayScale.h"
#include "ui/core/SkinImageCache.h"
#include "ui/core/SkinSource.h"
#include "base/TextConv.h"

#include <cstdio>
#include <string>
#include <vector>

namespace skybench {

namespace {
// Run stops before timing anything when the package yields a different count.
constexpr int kImages = 29;
// The resource id that Run, Unpack and ReadPlain all read with type "ZIPRES".
constexpr uint16_t kPackage = 101;

size_t g_sink = 0;  // keeps the plain read from being optimised away

// The 1x images the layouts name; their variants for larger scales (name@2x.png) are read by the
// cache when a scale asks for them.
std::vector<std::u16string> ImageNames(const std::string& package) {
    sky::ZipArchive zip;
    std::vector<std::u16string> names;
    if (!zip.OpenMemory(package.data(), package.size())) return names;
    for (int i = 0; i < zip.MemberCount(); ++i) {
        std::string name = zip.MemberName(i);
        bool variant = name.find('@') != std::string::npos;
        if (!variant && name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) {
            names.push_back(sky::TextConv::FromUtf8(name));
        }
    }
    return names;
}

// Milliseconds to read the package and unpack every image; decode too when asked, for a window at
// dpi (from the variant for that scale, resampled when the scale lies between). Returns -1 when
// an image is missing.
double Unpack(const std::vector<std::u16string>& names, bool decode, int dpi = sky::DisplayScale::kBaseDpi) {
    // Started before the resource read, so each round includes copying the package out, as
    // ReadPlain's does.
    Stopwatch watch;
    std::string package;
    if (!sky::ProgramModule::ReadResource(kPackage, u"ZIPRES", package)) return -1;
    sky::SkinSource source;
    source.UseSkinPackage(package.data(), package.size());
    if (decode) {
        // A new cache per call, so no image decoded in an earlier round is reused.
        sky::SkinImageCache cache(&source);
        // Set before any CacheImage, so each image is decoded for this DPI.
        cache.SetScale(sky::DisplayScale(dpi));
        for (const std::u16string& name : names) {
            if (!cache.CacheImage(name.c_str(), nullptr, 0)) return -1;
        }
        return watch.Ms();
    }
    std::string bytes;
    // One buffer serves every member; only its size goes into g_sink.
    for (const std::u16string& name : names) {
        if (source.ReadSkinFile(name.c_str(), bytes, sky::SkinSource::kNoLimit)) return -1;
        g_sink += bytes.size();
    }
    return watch.Ms();
}

double ReadPlain() {
    Stopwatch watch;
    std::string package;
    if (!sky::ProgramModule::ReadResource(kPackage, u"ZIPRES", package)) return -1;
    // One byte in every 64 is touched, e.g. 655360 package bytes give 10240 reads.
    for (size_t i = 0; i < package.size(); i += 64) g_sink += static_cast<unsigned char>(package[i]);
    return watch.Ms();
}
}  // namespace

bool SkinPackageBench::Run(int rounds) {
    std::string package;
    if (!sky::ProgramModule::ReadResource(kPackage, u"ZIPRES", package)) return false;
    std::vector<std::u16string> names = ImageNames(package);
    // The decoding pass doubles as a check that every listed image can be cached.
    if (names.size() != kImages || Unpack(names, true) < 0) {
        std::fprintf(stderr, "win_bench: the package holds %u readable images, not %d\n",
                     static_cast<unsigned>(names.size()), kImages);
        return false;
    }
    int n = SideBySide::Rounds(rounds);
    // Both comparisons share ReadPlain, so decoded.reference is what gets printed as the plain
    // read.
    SideBySide::Medians decoded = SideBySide::Run(n, 2, [&] { return Unpack(names, true); }, &ReadPlain);
    SideBySide::Medians unpacked = SideBySide::Run(n, 2, [&] { return Unpack(names, false); }, &ReadPlain);
    // Truncated, e.g. 1535 bytes show as 1 KiB.
    unsigned kib = static_cast<unsigned>(package.size() / 1024);
    std::printf("skin package (%u KiB): open and decode %d images %.2f ms, open and unpack only %.2f ms, "
                "plain read %.3f ms\n",
                kib, kImages, decoded.subject, unpacked.subject, decoded.reference);
    ResultTable::Row(ResultTable::Text("skin package: open the zip, decode all %d images", kImages),
                     ResultTable::Text("%.2f ms", decoded.subject),
                     ResultTable::Text("plain read of the %u KiB %.3f ms", kib, decoded.reference),
                     ResultTable::Text("%.0fx", decoded.subject / decoded.reference), "none (for scale)", "-");
    // The same at the larger display scales: 150 % and 200 % decode their own, larger images;
    // 125 % and 175 % also resample the next larger one down.
    for (int dpi : {120, 144, 168, 192}) {
        // Both sides decode into a fresh cache; only the subject's scale differs.
        SideBySide::Medians scaled = SideBySide::Run(n, 2, [&] { return Unpack(names, true, dpi); },
                                                     [&] { return Unpack(names, true); });
        int percent = sky::DisplayScale(dpi).Percent();
        std::printf("skin package at %d %%: open and decode %d images %.2f ms (at 100 %%: %.2f ms)\n", percent,
                    kImages, scaled.subject, scaled.reference);
        ResultTable::Row(ResultTable::Text("skin package at %d %%: open the zip, decode all %d images", percent, kImages),
                         ResultTable::Text("%.2f ms", scaled.subject),
                         ResultTable::Text("the same at 100 %% %.2f ms", scaled.reference),
                         ResultTable::Text("%.1fx", scaled.subject / scaled.reference), "none (for scale)", "-");
    }
    ResultTable::Row("skin package: open the zip, unpack all images (no decoding)",
                     ResultTable::Text("%.2f ms", unpacked.subject),
                     ResultTable::Text("plain read %.3f ms", unpacked.reference),
                     ResultTable::Text("%.0fx", unpacked.subject / unpacked.reference), "none (for scale)", "-");
    // g_sink is global, so bytes added in any earlier run also count.
    return g_sink != 0;
}

}  // namespace skybench
