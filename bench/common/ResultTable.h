#pragma once
// The lines a benchmark prints for the table in docs/performance.md: one Markdown row per figure,
// "| what | subject | reference | ratio | aim | verdict |", which scripts/bench.sh collects, and the
// verdict of a figure against its aim.
#include <string>

namespace skybench {

class ResultTable {
public:
    static void Row(const std::string& what, const std::string& subject, const std::string& reference,
                    const std::string& ratio, const std::string& aim, const std::string& verdict);
    // printf into a string.
    static std::string Text(const char* format, ...) __attribute__((format(printf, 1, 2)));

    // "met" or "missed by ...": value must not exceed limit (a time, in unit).
    static std::string AtMost(double value, double limit, const char* unit);
    // "met" or "missed by ...": value must reach limit (a ratio; 1.0 means as fast as the reference).
    static std::string AtLeast(double value, double limit);
    // Two verdicts of one figure (two aims), side by side.
    static std::string Both(const std::string& first, const std::string& second);
};

}  // namespace skybench
