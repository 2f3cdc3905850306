/*
 * Formats the Markdown rows a benchmark prints and the verdict strings that go into them. Row
 * writes one line and flushes at once, so each row is out before whatever the benchmark does next.
 */
#include "common/ResultTable.h"

#include <cstdarg>
#include <cstdio>

namespace skybench {

void ResultTable::Row(const std::string& what, const std::string& subject, const std::string& reference,
                      const std::string& ratio, const std::string& aim, const std::string& verdict) {
    std::printf("| %s | %s | %s | %s | %s | %s |\n", what.c_str(), subject.c_str(), reference.c_str(), ratio.c_str(),
                aim.c_str(), verdict.c_str());
    std::fflush(stdout);
}

std::string ResultTable::Text(const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    // Results longer than 511 characters are cut short by vsnprintf.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

std::string ResultTable::AtMost(double value, double limit, const char* unit) {
    // Example: 12 ms against a limit of 16 gives "met (75% of the limit)"; 20 ms gives "**missed**
    // by 4.00 ms (25% over)".
    if (value <= limit) return Text("met (%.0f%% of the limit)", 100 * value / limit);
    return Text("**missed** by %.2f %s (%.0f%% over)", value - limit, unit, 100 * (value - limit) / limit);
}

std::string ResultTable::AtLeast(double value, double limit) {
    if (value >= limit) return Text("met (%.2fx the aim)", value / limit);
    // Example: a ratio of 0.9 against 1.0 gives "**missed** by 10.0% (0.900 of 1.00)".
    return Text("**missed** by %.1f%% (%.3f of %.2f)", 100 * (limit - value) / limit, value, limit);
}

std::string ResultTable::Both(const std::string& first, const std::string& second) {
    return first + "; " + second;
}

}  // namespace skybench
