// Parses a generated 4 MiB layout with our markup parser and with pugixml, both from the same
// UTF-8 bytes, and prints the throughput of each and their ratio. Each figure is the best of
// several rounds. A second pair of figures includes reading every element name and attribute.
#include "LayoutGenerator.h"

#include "ui/core/MarkupParser.h"

#include <pugixml.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

namespace {
using Clock = std::chrono::steady_clock;

// Best seconds per run over rounds that together take at least minSeconds.
double Best(const std::function<void()>& run, double minSeconds = 1.5) {
    double best = 1e9, total = 0;
    for (int round = 0; round < 5 || total < minSeconds; ++round) {
        auto start = Clock::now();
        run();
        double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        best = std::min(best, seconds);
        total += seconds;
    }
    return best;
}

size_t g_sink = 0;  // keeps the walks from being optimised away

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
}  // namespace

int main() {
    const std::string layout = skybench::LayoutGenerator::Generate(4 * 1024 * 1024);
    const double megabytes = layout.size() / (1024.0 * 1024.0);

    sky::MarkupParser check;
    pugi::xml_document checkDoc;
    if (!check.ParseBytes(layout.data(), layout.size(), sky::MarkupParser::kUtf8) ||
        !checkDoc.load_buffer(layout.data(), layout.size(), pugi::parse_default, pugi::encoding_utf8)) {
        std::fprintf(stderr, "bench: the generated layout does not parse\n");
        return 1;
    }
    std::printf("layout: %zu bytes, %u elements\n", layout.size(), check.ElementCount() - 1);

    double ours = Best([&] {
        sky::MarkupParser parser;
        parser.ParseBytes(layout.data(), layout.size(), sky::MarkupParser::kUtf8);
    });
    double pugi = Best([&] {
        pugi::xml_document doc;
        doc.load_buffer(layout.data(), layout.size(), pugi::parse_default, pugi::encoding_utf8);
    });
    double oursWalk = Best([&] {
        sky::MarkupParser parser;
        parser.ParseBytes(layout.data(), layout.size(), sky::MarkupParser::kUtf8);
        WalkOurs(parser);
    });
    double pugiWalk = Best([&] {
        pugi::xml_document doc;
        doc.load_buffer(layout.data(), layout.size(), pugi::parse_default, pugi::encoding_utf8);
        WalkPugi(doc);
    });

    std::printf("parse:          ours %8.1f MB/s   pugixml %8.1f MB/s   ours/pugixml %.2f\n", megabytes / ours,
                megabytes / pugi, pugi / ours);
    std::printf("parse and walk: ours %8.1f MB/s   pugixml %8.1f MB/s   ours/pugixml %.2f\n", megabytes / oursWalk,
                megabytes / pugiWalk, pugiWalk / oursWalk);
    return g_sink == 0 ? 1 : 0;
}
