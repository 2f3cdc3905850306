/*
 * Alternates the two measured functions round by round, drops the warm-up samples and reduces each
 * side to its median. Rounds lets an environment variable replace the count a benchmark asks for.
 */
#include "common/SideBySide.h"

#include <algorithm>
#include <cstdlib>

namespace skybench {

SideBySide::Medians SideBySide::Run(int rounds, int warmUp, const std::function<double()>& subject,
                                    const std::function<double()>& reference) {
    std::vector<double> ours, theirs;
    for (int round = 0; round < warmUp + rounds; ++round) {
        double a, b;
        // Even rounds run the subject first and odd rounds the reference first, so neither side
        // always comes second.
        if (round % 2 == 0) {
            a = subject();
            b = reference();
        } else {
            b = reference();
            a = subject();
        }
        if (round < warmUp) continue;
        ours.push_back(a);
        theirs.push_back(b);
    }
    return {Median(ours), Median(theirs)};
}

double SideBySide::Median(std::vector<double> samples) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    size_t middle = samples.size() / 2;
    // Example: {3, 1, 2, 4} sorts to 1, 2, 3, 4; middle is 2, so the median is (2 + 3) / 2 = 2.5.
    return samples.size() % 2 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
}

int SideBySide::Rounds(int wanted) {
    const char* forced = std::getenv("SKY_BENCH_ROUNDS");
    // A missing, zero, negative or non-numeric value falls back to wanted.
    int n = forced ? std::atoi(forced) : 0;
    return n > 0 ? n : wanted;
}

}  // namespace skybench
