// Our markup parser against pugixml, both from the same UTF-8 bytes: each of the five layouts of
// the skin, and a generated 4 MiB layout (parsing alone, then parsing and reading every element
// name and attribute). Rounds of the two parsers alternate; each figure is the median throughput.
// Rounds are timed in the thread's CPU time: on a shared machine the wall time also counts the
// moments other processes had the core, which varies from round to round.
#include "LayoutGenerator.h"
#include "common/ResultTable.h"
#include "common/SideBySide.h"

#include "ui/core/MarkupCursor.h"
#include "ui/core/MarkupParser.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include <time.h>

using skybench::ResultTable;
using skybench::SideBySide;

namespace {
const char* const kLayouts[] = {"login_panel.xml", "upload_panel.xml", "dialog_new.xml", "dialog_uploading.xml",
                                "dialog_upload.xml"};

size_t g_sink = 0;  // keeps the parses and walks from being optimised away

// Milliseconds of CPU time this thread has used since construction.
class CpuWatch {
public:
    CpuWatch() : start_(Now()) {}
    double Ms() const { return Now() - start_; }

private:
    static double Now() {
        timespec t;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
    }
    double start_;
};

void WalkOurs(const sky::MarkupParser& parser) {
    for (uint32_t i = 1; i < parser.ElementCount(); ++i) {
        sky::MarkupCursor e(&parser, i);
        g_sink += e.ElementName()[0];
        for (int a = 0; a < e.AttributeCount(); ++a) g_sink += e.AttributeName(a)[0] + e.AttributeValue(a)[0];
    }
}

void WalkPugi(const pugi::xml_node& node) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        g_sink += child.name()[0];
        for (pugi::xml_attribute a = child.first_attribute(); a; a = a.next_attribute()) {
            g_sink += a.name()[0] + a.value()[0];
        }
        WalkPugi(child);
    }
}

// Milliseconds for `times` parses of bytes by each parser (and walks, when asked).
double TimeOurs(const std::string& bytes, int times, bool walk) {
    CpuWatch watch;
    for (int i = 0; i < times; ++i) {
        sky::MarkupParser parser;
        g_sink += parser.ParseBytes(bytes.data(), bytes.size(), sky::MarkupParser::kUtf8);
        if (walk) WalkOurs(parser);
    }
    return watch.Ms();
}

double TimePugi(const std::string& bytes, int times, bool walk) {
    CpuWatch watch;
    for (int i = 0; i < times; ++i) {
        pugi::xml_document doc;
        g_sink += static_cast<bool>(doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8));
        if (walk) WalkPugi(doc);
    }
    return watch.Ms();
}

bool BothParse(const std::string& bytes, const std::string& name) {
    sky::MarkupParser ours;
    pugi::xml_document theirs;
    if (ours.ParseBytes(bytes.data(), bytes.size(), sky::MarkupParser::kUtf8) &&
        theirs.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8)) {
        return true;
    }
    std::fprintf(stderr, "markup_bench: %s does not parse\n", name.c_str());
    return false;
}

// Prints both throughputs and their ratio; a round parses about 4 MiB (at least once), long enough
// for a shared machine's scheduling to even out.
void Compare(const std::string& what, const std::string& bytes, bool walk, int rounds) {
    int times = std::max<int>(1, static_cast<int>((4 << 20) / bytes.size()));
    SideBySide::Medians ms = SideBySide::Run(SideBySide::Rounds(rounds), 2, [&] { return TimeOurs(bytes, times, walk); },
                                             [&] { return TimePugi(bytes, times, walk); });
    double megabytes = static_cast<double>(bytes.size()) * times / (1024.0 * 1024.0);
    double ours = megabytes / (ms.subject / 1000), pugi = megabytes / (ms.reference / 1000);
    std::printf("%-40s ours %8.1f MB/s   pugixml %8.1f MB/s   ours/pugixml %.2f\n", what.c_str(), ours, pugi,
                ours / pugi);
    // The aim is the parser's; walking the tree through each interface is shown for scale.
    ResultTable::Row("markup: " + what, ResultTable::Text("%.1f MB/s", ours), ResultTable::Text("%.1f MB/s", pugi),
                     ResultTable::Text("%.2f", ours / pugi), walk ? "none (for scale)" : "throughput >= pugixml",
                     walk ? "-" : ResultTable::AtLeast(ours / pugi, 1.0));
}
}  // namespace

int main() {
    for (const char* name : kLayouts) {
        std::ifstream in(std::string(SKY_SOURCE_DIR) + "/skin/" + name, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (bytes.empty() || !BothParse(bytes, name)) return 1;
        Compare(ResultTable::Text("%s (%.1f KiB)", name, bytes.size() / 1024.0), bytes, false, 31);
    }
    const std::string layout = skybench::LayoutGenerator::Generate(4 * 1024 * 1024);
    if (!BothParse(layout, "the generated layout")) return 1;
    Compare("generated layout (4 MiB)", layout, false, 31);
    Compare("generated layout (4 MiB), parse and walk", layout, true, 31);
    return g_sink == 0 ? 1 : 0;
}
